#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Goals/ChatSuggestionsResponse.h"
#include "Models/Goals/GoalAutoStartResponse.h"
#include "Models/Goals/GoalListItem.h"
#include "Models/Goals/GoalScope.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The goal endpoints of an employee or a team, under GoalScope::base(). Holds its client
// and nothing else; failures are the client's APIError, unchanged.
class GoalService {
public:
    explicit GoalService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET base + "/goals" with "limit"; the goals that decode, in the service's order, the
    // first `limit` of a longer reply.
    QCoro::Task<QList<GoalListItem>> list(GoalScope scope, int limit, CancellationToken cancel = {});

    // POST base + "/goals/<goal>/runs/<run>/review" with "decision", "feedback" and
    // "expected_goal_version"; the reply is not read. The identifiers are encoded as path
    // segments.
    QCoro::Task<void> submitReview(GoalScope scope, QString goalId, QString runId, QString decision, QString feedback,
                                   qint64 expectedGoalVersion, CancellationToken cancel = {});

    // GET base + "/goals/suggestions" with "mode" = "chat", "language" and, when given,
    // "known_context_hash".
    QCoro::Task<ChatSuggestionsResponse> chatSuggestions(GoalScope scope, QString language,
                                                         std::optional<QString> knownContextHash,
                                                         CancellationToken cancel = {});

    // POST base + "/goals/auto-start" with "objective", "timezone" (the system's time-zone
    // identifier) and "client_request_id": starts a goal, or opens the clarifying
    // dialogue that leads to one.
    QCoro::Task<GoalAutoStartResponse> autoStart(GoalScope scope, QString objective, QString clientRequestId,
                                                 CancellationToken cancel = {}) const;
    // POST base + "/goals/auto-start/<request>/answer" with "answer".
    QCoro::Task<GoalAutoStartResponse> answer(GoalScope scope, QString requestId, QString answer,
                                              CancellationToken cancel = {}) const;
    // POST base + "/goals/auto-start/<request>/resume" with an empty object.
    QCoro::Task<GoalAutoStartResponse> resume(GoalScope scope, QString requestId, CancellationToken cancel = {}) const;

    // PUT base + "/goal": a freshly hired employee's first goal, which counts the unique
    // results it delivers toward the objective, aims at one, runs once a day for at most
    // 30 cycles, without a cost ceiling or a deadline. The objective is sent trimmed of
    // white space and line breaks; a blank one sends nothing. The reply is not read.
    QCoro::Task<void> saveFirstGoal(GoalScope scope, QString objective, CancellationToken cancel = {}) const;

    // The first goal's body for an objective already trimmed.
    static JSONObject firstGoalBody(const QString& objective);
    static JSONObject autoStartBody(const QString& objective, const QString& timezone, const QString& clientRequestId);
    // base + "/goals/auto-start/" + the request (one path segment) + "/" + action.
    static QString dialoguePath(const GoalScope& scope, QStringView requestId, QStringView action);
    static QString reviewPath(const GoalScope& scope, QStringView goalId, QStringView runId);
    static JSONObject reviewBody(const QString& decision, const QString& feedback, qint64 expectedGoalVersion);
    static QueryItems suggestionsQuery(const QString& language, const std::optional<QString>& knownContextHash);

private:
    APIClient* m_api;
};
