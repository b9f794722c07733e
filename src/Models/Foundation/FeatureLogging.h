#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Core/Foundation/Outcome.h"

#include <QLoggingCategory>
#include <QStringView>

#include <exception>

// One logging category per feature ("orvane.<feature>"), named as in scripts/features. Only
// warnings show by default; a field report switches a feature's lines on with
// QT_LOGGING_RULES="orvane.goals.info=true". The request pipeline, the stream, superseded
// loads, the session and the performance marks keep categories of their own.
Q_DECLARE_LOGGING_CATEGORY(orvaneBilling)
Q_DECLARE_LOGGING_CATEGORY(orvaneSchedule)
Q_DECLARE_LOGGING_CATEGORY(orvaneAgents)
Q_DECLARE_LOGGING_CATEGORY(orvaneAccount)
Q_DECLARE_LOGGING_CATEGORY(orvaneTeams)
Q_DECLARE_LOGGING_CATEGORY(orvaneMarketplace)
Q_DECLARE_LOGGING_CATEGORY(orvaneArtifacts)
Q_DECLARE_LOGGING_CATEGORY(orvaneSidePanel)
Q_DECLARE_LOGGING_CATEGORY(orvaneChat)
Q_DECLARE_LOGGING_CATEGORY(orvaneVoice)
Q_DECLARE_LOGGING_CATEGORY(orvaneMail)
Q_DECLARE_LOGGING_CATEGORY(orvaneMarket)
Q_DECLARE_LOGGING_CATEGORY(orvaneMemory)
Q_DECLARE_LOGGING_CATEGORY(orvaneCards)
Q_DECLARE_LOGGING_CATEGORY(orvaneGoals)
Q_DECLARE_LOGGING_CATEGORY(orvaneTranscript)
Q_DECLARE_LOGGING_CATEGORY(orvaneWorkers)
Q_DECLARE_LOGGING_CATEGORY(orvaneComposer)
Q_DECLARE_LOGGING_CATEGORY(orvaneChatScreen)
Q_DECLARE_LOGGING_CATEGORY(orvaneCreation)
Q_DECLARE_LOGGING_CATEGORY(orvaneProjects)
Q_DECLARE_LOGGING_CATEGORY(orvaneStrategy)
Q_DECLARE_LOGGING_CATEGORY(orvaneSidebar)
Q_DECLARE_LOGGING_CATEGORY(orvaneMetrics)
Q_DECLARE_LOGGING_CATEGORY(orvaneSettings)
Q_DECLARE_LOGGING_CATEGORY(orvaneChannels)
Q_DECLARE_LOGGING_CATEGORY(orvaneContacts)
Q_DECLARE_LOGGING_CATEGORY(orvaneBrowser)
Q_DECLARE_LOGGING_CATEGORY(orvaneDomains)
Q_DECLARE_LOGGING_CATEGORY(orvaneShell)

namespace FeatureLogging {

// Says in `category` that `what` ("saving the project brief") ended after the model that
// started it went, and how: done, failed with the failure's text, or cancelled with it.
void endedUnseen(const QLoggingCategory& category, QStringView what, std::exception_ptr failure);

// Whether the model `watch` watches is still there to take the outcome of `what`; when it is
// gone, the outcome is named in `category` before it is dropped.
template <class T>
bool stillThere(const Lifetime::Watch& watch, const Outcome<T>& outcome, const QLoggingCategory& category,
                QStringView what)
{
    if (watch)
        return true;
    endedUnseen(category, what, outcome.failure);
    return false;
}

} // namespace FeatureLogging
