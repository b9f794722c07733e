#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Goals/GoalRunsResponse.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

// Reads the latest cycles of goals of a project: GET "api/v2/projects/<slug>/goal-runs"
// with "ids" (the goals, comma-joined in the given order) and then "limit". Without goals
// nothing is sent and the answer is a readable reply without cycles. Of a reply, only the
// goals asked for are kept, each with at most `limit` cycles (cut before it comes back). Failures reach the
// caller as the client's APIError, unchanged; nothing is retried.
class GoalRunsService {
public:
    explicit GoalRunsService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    QCoro::Task<GoalRunsResponse> runs(QString slug, QStringList goalIds, int limit,
                                       CancellationToken cancel = {}) const;

    static QueryItems query(const QStringList& goalIds, int limit);

private:
    APIClient* m_api;
};
