#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalBudgetRaise.h"
#include "Models/Goals/ProjectGoalRevision.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// What the owner does to one goal of a project: pause, resume or stop it, raise its
// ceiling, cancel a subgoal, send a revision note, confirm that a sign-in or an external
// action is done, answer the goal's question, and accept a run's result or send it back. Each operation is one request under
// "api/v2/projects/<slug>/goals/<goal>" (both one encoded path segment), through the
// client's coded verbs: a refusal with a code arrives as APICodedError, every other failure
// as APIError, unchanged. Nothing is retried.
//
// A 2xx reply whose body cannot be read is still a success: the operations that answer
// with the goal give none, a raise gives neither goal nor budget, and a note counts as
// taken ("ok" true, nothing else). The caller reloads the goals after each action, so
// the goal handed back only says that the action went through.
//
// Holds its client and nothing else.
class ProjectGoalService {
public:
    explicit ProjectGoalService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // PATCH with {"action"}: the screens send "pause", "resume" or "stop".
    QCoro::Task<std::optional<ProjectGoal>> transition(QString slug, QString goalId, QString action,
                                                       CancellationToken cancel = {}) const;
    // PATCH with {"action": "raise_budget"}.
    QCoro::Task<ProjectGoalBudgetRaise> raiseBudget(QString slug, QString goalId, CancellationToken cancel = {}) const;
    // PATCH with {"action": "cancel"}.
    QCoro::Task<std::optional<ProjectGoal>> cancelSubgoal(QString slug, QString goalId,
                                                          CancellationToken cancel = {}) const;
    // POST ".../revise" with {"note"}, the note exactly as given.
    QCoro::Task<ProjectGoalRevision> revise(QString slug, QString goalId, QString note,
                                            CancellationToken cancel = {}) const;
    // POST ".../access" and ".../effect" with {"action": "confirm_and_resume"}.
    QCoro::Task<std::optional<ProjectGoal>> confirmAccess(QString slug, QString goalId,
                                                          CancellationToken cancel = {}) const;
    QCoro::Task<std::optional<ProjectGoal>> confirmEffect(QString slug, QString goalId,
                                                          CancellationToken cancel = {}) const;
    // POST ".../decision" with {"option_id"}, and "signed_in": true only when `signedIn`
    // (the key is left out otherwise, never sent as false).
    QCoro::Task<std::optional<ProjectGoal>> answerDecision(QString slug, QString goalId, QString optionId,
                                                           bool signedIn, CancellationToken cancel = {}) const;

    // POST ".../runs/<run>/review" (the run one encoded path segment too) with the owner's
    // "decision", the "feedback" exactly as typed and "expected_goal_version"; the reply is
    // not read.
    QCoro::Task<void> reviewRun(QString slug, QString goalId, QString runId, QString decision, QString feedback,
                                qint64 expectedGoalVersion, CancellationToken cancel = {}) const;

    // "api/v2/projects/<slug>/goals/<goal>".
    static QString goalPath(QStringView slug, QStringView goalId);

private:
    QCoro::Task<std::optional<ProjectGoal>> patchGoal(QString slug, QString goalId, QString action,
                                                      CancellationToken cancel) const;
    QCoro::Task<std::optional<ProjectGoal>> postForGoal(QString path, JSONObject body, CancellationToken cancel) const;

    APIClient* m_api;
};
