#include "Services/Goals/GoalRunsService.h"

#include "Models/Json/KeepFirst.h"
#include "Services/Foundation/ProjectPath.h"

QueryItems GoalRunsService::query(const QStringList& goalIds, int limit)
{
    return {{QStringLiteral("ids"), goalIds.join(QLatin1Char(','))}, {QStringLiteral("limit"), QString::number(limit)}};
}

QCoro::Task<GoalRunsResponse> GoalRunsService::runs(QString slug, QStringList goalIds, int limit,
                                                    CancellationToken cancel) const
{
    if (goalIds.isEmpty())
        co_return GoalRunsResponse();
    const QString path = projectPath(slug) + QStringLiteral("/goal-runs");
    auto trim = [limit, asked = goalIds](GoalRunsResponse& reply) {
        for (auto it = reply.runs.begin(); it != reply.runs.end();) {
            if (!asked.contains(it.key())) {
                it = reply.runs.erase(it);
                continue;
            }
            Json::keepFirst(*it, limit);
            ++it;
        }
    };
    auto request = m_api->getTrimmed<GoalRunsResponse>(path, query(goalIds, limit), std::move(trim), std::move(cancel));
    co_return co_await request;
}
