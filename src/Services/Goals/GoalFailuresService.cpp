#include "Services/Goals/GoalFailuresService.h"

#include "Net/Http/PathSegment.h"

QString GoalFailuresService::path(QStringView slug, QStringView goalID)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug) + QStringLiteral("/goals/") + pathSegment(goalID)
        + QStringLiteral("/failures");
}

JSONObject GoalFailuresService::waiveBody(const QString& failedChildGoalID, const QString& reason)
{
    return {{QStringLiteral("action"), QStringLiteral("waive")},
            {QStringLiteral("failed_child_goal_id"), failedChildGoalID},
            {QStringLiteral("reason"), reason.trimmed()}};
}

QCoro::Task<GoalFailuresResponse> GoalFailuresService::list(QString slug, QString goalID,
                                                            CancellationToken cancel) const
{
    auto request = m_api->get<GoalFailuresResponse>(path(slug, goalID), {}, cancel);
    co_return co_await request;
}

QCoro::Task<void> GoalFailuresService::waive(QString slug, QString goalID, QString failedChildGoalID, QString reason,
                                             CancellationToken cancel) const
{
    auto posting = m_api->postJSONRaw(path(slug, goalID), waiveBody(failedChildGoalID, reason), cancel);
    co_await posting;
}
