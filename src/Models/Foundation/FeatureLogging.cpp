#include "Models/Foundation/FeatureLogging.h"

#include "Core/Foundation/APIError.h"
#include "Models/Foundation/ErrorText.h"

Q_LOGGING_CATEGORY(orvaneBilling, "orvane.billing", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneSchedule, "orvane.schedule", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneAgents, "orvane.agents", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneAccount, "orvane.account", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneTeams, "orvane.teams", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneMarketplace, "orvane.marketplace", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneArtifacts, "orvane.artifacts", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneSidePanel, "orvane.sidepanel", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneChat, "orvane.chat", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneVoice, "orvane.voice", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneMail, "orvane.mail", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneMarket, "orvane.market", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneMemory, "orvane.memory", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneCards, "orvane.cards", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneGoals, "orvane.goals", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneTranscript, "orvane.transcript", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneWorkers, "orvane.workers", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneComposer, "orvane.composer", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneChatScreen, "orvane.chatscreen", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneCreation, "orvane.creation", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneProjects, "orvane.projects", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneStrategy, "orvane.strategy", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneSidebar, "orvane.sidebar", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneMetrics, "orvane.metrics", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneSettings, "orvane.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneChannels, "orvane.channels", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneContacts, "orvane.contacts", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneBrowser, "orvane.browser", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneDomains, "orvane.domains", QtWarningMsg)
Q_LOGGING_CATEGORY(orvaneShell, "orvane.shell", QtWarningMsg)

namespace FeatureLogging {

void endedUnseen(const QLoggingCategory& category, QStringView what, std::exception_ptr failure)
{
    if (!failure)
        qCInfo(category).noquote() << what << "ended after its view went, and went through";
    else if (isCancellation(failure))
        qCInfo(category).noquote() << what << "ended after its view went, cancelled with it";
    else
        qCInfo(category).noquote() << what << "ended after its view went, and failed:" << ErrorText::message(failure);
}

} // namespace FeatureLogging
