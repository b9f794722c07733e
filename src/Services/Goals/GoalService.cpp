/*
 * Turns calls about goals into HTTP requests under scope.base() and gives back what the client
 * decodes. The static helpers build paths, bodies and queries without touching the network; the
 * coroutines hand these to the client together with the cancellation token and await the answer.
 * Auto-starting is a sequence: autoStart opens it, then answer and resume address it by its
 * request id, and all three return the same response type, so one handler can serve each step. No
 * state is kept between calls, so whatever links them, such as ids and the expected version, comes
 * from the caller.
 */
#include "Services/Goals/GoalService.h"

#include "Models/Goals/GoalListResponse.h"
#include "Models/Json/KeepFirst.h"
#include "Net/Http/PathSegment.h"

#include <QTimeZone>

QCoro::Task<QList<GoalListItem>> GoalService::list(GoalScope scope, int limit, CancellationToken cancel)
{
    QueryItems query;
    query.append({QStringLiteral("limit"), QString::number(limit)});
    // The limit works twice: the query asks for it, and the callback cuts a reply that exceeds it.
    // With limit 20 and 25 goals returned, the first 20 stay. The callback captures the limit by
    // value because it runs after the reply has arrived.
    auto request = m_api->getTrimmed<GoalListResponse>(
        scope.base() + QStringLiteral("/goals"), std::move(query),
        [limit](GoalListResponse& reply) { Json::keepFirst(reply.goals, limit); }, cancel);
    const GoalListResponse reply = co_await request;
    // The reply is const, so this copies the list; QList shares its data implicitly, which keeps
    // the copy cheap.
    co_return reply.goals;
}

// The arguments are taken by value so that the coroutine's frame owns them. With references, a
// caller's temporaries could be gone by the time the suspended task resumes.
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
    // Each id is encoded on its own, before joining, so that the slashes written here remain the
    // separators. Goal "g1" and run "r2" give base + "/goals/g1/runs/r2/review".
    return scope.base() + QStringLiteral("/goals/") + pathSegment(goalId) + QStringLiteral("/runs/")
        + pathSegment(runId) + QStringLiteral("/review");
}

// Also used by ProjectGoalService::reviewRun, so a key changed here changes both review requests.
// Nothing is trimmed, and empty feedback is still sent.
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
    // Presence decides, not content: std::nullopt leaves the key out, while an empty string that
    // is present is sent as an empty value.
    if (knownContextHash)
        query.append({QStringLiteral("known_context_hash"), *knownContextHash});
    return query;
}

// The request id is the caller's and none is generated here, so a repeated call carries the same
// id only when the caller passes it again.
QCoro::Task<GoalAutoStartResponse> GoalService::autoStart(GoalScope scope, QString objective, QString clientRequestId,
                                                          CancellationToken cancel) const
{
    // Looked up on each call rather than stored. Qt gives an IANA identifier as bytes, such as
    // "Europe/Berlin", hence the conversion to QString.
    const QString timezone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    auto request = m_api->postJSON<GoalAutoStartResponse>(scope.base() + QStringLiteral("/goals/auto-start"),
                                                          autoStartBody(objective, timezone, clientRequestId),
                                                          std::nullopt, cancel);
    co_return co_await request;
}

QCoro::Task<GoalAutoStartResponse> GoalService::answer(GoalScope scope, QString requestId, QString answer,
                                                       CancellationToken cancel) const
{
    auto request = m_api->postJSON<GoalAutoStartResponse>(dialoguePath(scope, requestId, u"answer"),
                                                          JSONObject{{QStringLiteral("answer"), answer}},
                                                          std::nullopt, cancel);
    co_return co_await request;
}

QCoro::Task<GoalAutoStartResponse> GoalService::resume(GoalScope scope, QString requestId, CancellationToken cancel) const
{
    auto request = m_api->postJSON<GoalAutoStartResponse>(dialoguePath(scope, requestId, u"resume"), JSONObject{},
                                                          std::nullopt, cancel);
    co_return co_await request;
}

JSONObject GoalService::autoStartBody(const QString& objective, const QString& timezone,
                                      const QString& clientRequestId)
{
    return {{QStringLiteral("objective"), objective},
            {QStringLiteral("timezone"), timezone},
            {QStringLiteral("client_request_id"), clientRequestId}};
}

QString GoalService::dialoguePath(const GoalScope& scope, QStringView requestId, QStringView action)
{
    // Only the request id is encoded; the action is appended as it stands and must already fit a
    // path. The callers here pass the literals "answer" and "resume".
    return scope.base() + QStringLiteral("/goals/auto-start/") + pathSegment(requestId) + QLatin1Char('/')
        + action.toString();
}

QCoro::Task<void> GoalService::saveFirstGoal(GoalScope scope, QString objective, CancellationToken cancel) const
{
    const QString trimmed = objective.trimmed();
    // A blank objective ends the task normally before the client is used, so to the caller it
    // looks the same as a completed save.
    if (trimmed.isEmpty())
        co_return;
    auto saving = m_api->putJSONRaw(scope.base() + QStringLiteral("/goal"), firstGoalBody(trimmed), cancel);
    co_await saving;
}

// The objective is used twice, as the goal's own text and as the metric's description. Trimming is
// left to the caller, saveFirstGoal, so both places get the same text.
JSONObject GoalService::firstGoalBody(const QString& objective)
{
    const JSONObject config{{QStringLiteral("parser_version"), 1},
                            {QStringLiteral("uniqueness"), QStringLiteral("normalized_content")}};
    const JSONObject metric{
        {QStringLiteral("kind"), QStringLiteral("agent_output_count")},
        {QStringLiteral("config"), config},
        {QStringLiteral("description"), objective},
        {QStringLiteral("how_to_measure"), QStringLiteral("Count unique results the agent delivers toward this outcome.")}};
    // The two open limits are sent as explicit nulls, not left out. With the cadence below, 1440
    // minutes or 24 × 60, thirty cycles cover about thirty days.
    const JSONObject limits{{QStringLiteral("max_cycles"), 30},
                            {QStringLiteral("max_cost_usd"), nullptr},
                            {QStringLiteral("deadline_at"), nullptr}};
    return {{QStringLiteral("objective"), objective},
            {QStringLiteral("target"), 1},
            {QStringLiteral("unit"), QStringLiteral("result")},
            {QStringLiteral("direction"), QStringLiteral("increase")},
            {QStringLiteral("metric"), metric},
            {QStringLiteral("cadence_minutes"), 1440},
            {QStringLiteral("limits"), limits}};
}
