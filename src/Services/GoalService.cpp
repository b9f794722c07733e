#include "Services/GoalService.h"

#include "Models/GoalListResponse.h"

QCoro::Task<QList<GoalListItem>> GoalService::list(GoalScope scope, int limit, CancellationToken cancel)
{
    QueryItems query;
    query.append({QStringLiteral("limit"), QString::number(limit)});
    auto request = m_api->get<GoalListResponse>(scope.base() + QStringLiteral("/goals"), std::move(query), cancel);
    const GoalListResponse reply = co_await request;
    co_return reply.goals;
}
