#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Goals/GoalFailuresResponse.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

// The failed steps of one project goal, under "api/v2/projects/<slug>/goals/<goal>/failures"
// (both one encoded path segment): listing their resolutions, and the owner's decision to
// drop one. Failures are the client's APIError, unchanged; nothing is retried. Holds its
// client and nothing else.
class GoalFailuresService {
public:
    explicit GoalFailuresService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET; the resolutions in the service's order, and whether some could not be read.
    QCoro::Task<GoalFailuresResponse> list(QString slug, QString goalID, CancellationToken cancel = {}) const;
    // POST {"action": "waive", "failed_child_goal_id", "reason"}, the reason trimmed of white
    // space and line breaks; the reply is not read.
    QCoro::Task<void> waive(QString slug, QString goalID, QString failedChildGoalID, QString reason,
                            CancellationToken cancel = {}) const;

    static QString path(QStringView slug, QStringView goalID);
    static JSONObject waiveBody(const QString& failedChildGoalID, const QString& reason);

private:
    APIClient* m_api;
};
