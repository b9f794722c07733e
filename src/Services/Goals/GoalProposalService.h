#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Goals/GoalProposalsState.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

// The goals a project proposes, under "api/v2/projects/<slug>/goals/proposals" (the slug
// one encoded path segment): reading them, and the owner's start or dismissal of one.
// Failures are the client's APIError, unchanged; nothing is retried. Holds its client and
// nothing else.
class GoalProposalService {
public:
    explicit GoalProposalService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET; a list that cannot be read comes back empty.
    QCoro::Task<GoalProposalsState> proposals(QString slug, CancellationToken cancel = {}) const;
    // POST {"proposal_id", "decision": "accepted", "objective"?}; the reply is not read.
    QCoro::Task<void> accept(QString slug, QString proposalID, QString objective, CancellationToken cancel = {}) const;
    // POST {"proposal_id", "decision": "dismissed"}; the reply is not read.
    QCoro::Task<void> dismiss(QString slug, QString proposalID, CancellationToken cancel = {}) const;

    static QString path(QStringView slug);
    // The objective goes only when something is left of it once trimmed of white space and
    // line breaks; the service then starts the goal with its own wording otherwise.
    static JSONObject acceptBody(const QString& proposalID, const QString& objective);
    static JSONObject dismissBody(const QString& proposalID);

private:
    APIClient* m_api;
};
