#include "Services/GoalService.h"

#include "Models/GoalListResponse.h"
#include "Net/PathSegment.h"

QCoro::Task<QList<GoalListItem>> GoalService::list(GoalScope scope, int limit, CancellationToken cancel)
{
    QueryItems query;
    query.append({QStringLiteral("limit"), QString::number(limit)});
    auto request = m_api->get<GoalListResponse>(scope.base() + QStringLiteral("/goals"), std::move(query), cancel);
    const GoalListResponse reply = co_await request;
    co_return reply.goals;
}

QCoro::Task<void> GoalService::submitReview(GoalScope scope, QString goalId, QString runId, QString decision,
                                            QString feedback, qint64 expectedGoalVersion, CancellationToken cancel)
{
    auto posting = m_api->postJSONRaw(reviewPath(scope, goalId, runId),
                                      reviewBody(decision, feedback, expectedGoalVersion), cancel);
    co_await posting;
}

QCoro::Task<ChatSuggestionsResponse> GoalService::chatSuggestions(GoalScope scope, QString language,
                                                                  std::optional<QString> knownContextHash,
                                                                  CancellationToken cancel)
{
    auto request = m_api->get<ChatSuggestionsResponse>(scope.base() + QStringLiteral("/goals/suggestions"),
                                                       suggestionsQuery(language, knownContextHash), cancel);
    co_return co_await request;
}

QString GoalService::reviewPath(const GoalScope& scope, QStringView goalId, QStringView runId)
{
    return scope.base() + QStringLiteral("/goals/") + pathSegment(goalId) + QStringLiteral("/runs/")
        + pathSegment(runId) + QStringLiteral("/review");
}

JSONObject GoalService::reviewBody(const QString& decision, const QString& feedback, qint64 expectedGoalVersion)
{
    return {{QStringLiteral("decision"), decision},
            {QStringLiteral("feedback"), feedback},
            {QStringLiteral("expected_goal_version"), JSONValue(expectedGoalVersion)}};
}

QueryItems GoalService::suggestionsQuery(const QString& language, const std::optional<QString>& knownContextHash)
{
    QueryItems query;
    query.append({QStringLiteral("mode"), QStringLiteral("chat")});
    query.append({QStringLiteral("language"), language});
    if (knownContextHash)
        query.append({QStringLiteral("known_context_hash"), *knownContextHash});
    return query;
}
