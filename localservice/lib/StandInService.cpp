#include "StandInService.h"

#include "StandInChatRoutes.h"
#include "StandInCreationRoutes.h"
#include "StandInDirectoryRoutes.h"
#include "StandInFaviconRoutes.h"
#include "StandInGoalSetupRoutes.h"
#include "StandInGoalStaffingRoutes.h"
#include "StandInGoogleRoutes.h"
#include "StandInKnowledgeRoutes.h"
#include "StandInProjectBrandRoutes.h"
#include "StandInProjectDataRoutes.h"
#include "StandInGoalOperationRoutes.h"
#include "StandInGoalProposalRoutes.h"
#include "StandInProjectGoalRoutes.h"
#include "StandInProjectHealthRoutes.h"
#include "StandInProjectRoutes.h"
#include "StandInRoutes.h"
#include "StandInSettingsRoutes.h"
#include "StandInUpdateRoutes.h"
#include "StandInVoiceRoutes.h"

#include <QFile>
#include <QJsonDocument>

namespace {
// A file that can't be opened, or whose text is not a JSON object, gives an empty object and no
// error, so a wrong path shows up as a service without seeded data.
QJsonObject readSeed(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
} // namespace

// Reads the file and hands over to the other constructor, so both ways of seeding build the state
// in one place.
StandInService::StandInService(const std::string& seedPath, StandInOptions options)
    : StandInService(readSeed(seedPath), std::move(options))
{
}

StandInService::StandInService(QJsonObject seed, StandInOptions options)
    : m_state(std::make_shared<StandInState>(seed, std::move(options)))
{
}

StandInService::~StandInService()
{
    // Releasing m_state alone would not end the streams, because handlers may still share the
    // state. A caller that has already shut down makes this the second call, so shutdown() has to
    // stay repeatable.
    shutdown();
}

void StandInService::install(LocalServer& server)
{
    // Needs neither the state nor a sign-in, so it answers as soon as the server listens.
    server.route("GET", "/healthz", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"ok\":true}", "application/json");
    });
    installAuthRoutes(server, m_state);
    installAgentRoutes(server, m_state);
    installChatStreamRoutes(server, m_state);
    installChatRoutes(server, m_state, m_state->options.chatReplyDelay);
    installProjectRoutes(server, m_state);
    installProjectDataRoutes(server, m_state); // after the projects it adds to
    installProjectBrandRoutes(server, m_state);
    installProjectGoalRoutes(server, m_state);
    installProjectHealthRoutes(server, m_state);
    installGoalOperationRoutes(server, m_state);
    installGoalProposalRoutes(server, m_state);
    installKnowledgeRoutes(server, m_state);
    installGoalSetupRoutes(server, m_state);
    installGoalStaffingRoutes(server, m_state);
    installDirectoryRoutes(server, m_state);
    installSidebarRoutes(server, m_state);
    installWorkflowMarketplaceRoutes(server, m_state);
    installWorkerRoutes(server, m_state);
    installMarketplaceRoutes(server, m_state);
    installTeamRoutes(server, m_state);
    installGoogleRoutes(server, m_state);
    installUpdateRoutes(server, m_state);
    installCreationRoutes(server, m_state);
    installFaviconRoutes(server, m_state);
    installVoiceRoutes(server, m_state);
    installArtifactRoutes(server, m_state);
    installMemoryRoutes(server, m_state);
    installDomainRoutes(server, m_state);
    installMailRoutes(server, m_state);
    installStrategyRoutes(server, m_state);
    installMetricsRoutes(server, m_state);
    installBillingRoutes(server, m_state);
    installSettingsRoutes(server, m_state);
    installComputerRoutes(server, m_state);
    installScheduleRoutes(server, m_state);
    installContactRoutes(server, m_state);
    installInboxRoutes(server, m_state);
    installChannelRoutes(server, m_state);
    installStorageRoutes(server, m_state);
    installBrowserRoutes(server, m_state);
}

int StandInService::publishChatEvent(const std::string& agentId, const std::string& event,
                                     const std::string& dataJson)
{
    // Passes on the number of streams reached; the event goes through the state that the stream
    // routes share.
    return m_state->streams.publish(agentId, event, dataJson);
}

void StandInService::shutdown()
{
    m_state->streams.shutdown();
}
