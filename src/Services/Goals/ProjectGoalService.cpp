/*
 * Sends an owner's action on a project goal and turns the reply into a result that survives an
 * unreadable body. Except in reviewRun, the client's coded verbs return raw bytes, which
 * readInBackground passes to one of the readers below; these fall back to a default instead of
 * failing. A failed request throws at the first co_await, before any reader runs, so the fallbacks
 * apply only to replies the client accepted. patchGoal and postForGoal hold this sequence for the
 * operations that answer with a goal.
 */
#include "Services/Goals/ProjectGoalService.h"

#include "Models/Goals/ProjectGoalEnvelope.h"
#include "Models/Json/JsonDecode.h"
#include "Net/Http/PathSegment.h"
#include "Services/Foundation/ProjectPath.h"
#include "Services/Goals/GoalService.h"

namespace {

// The reply as `T`, or `fallback` when the body is not a readable `T`: the action went
// through either way.
template <class T>
T readOr(const QByteArray& body, T fallback)
{
    // Parsing and decoding both stand inside the try, so a DecodeError from either gives the
    // fallback. Exceptions of other types still reach the caller.
    try {
        return T::fromJson(Json::parseDocument(body));
    } catch (const DecodeError&) {
        return fallback;
    }
}

std::optional<ProjectGoal> changedGoal(const QByteArray& body)
{
    // The fallback envelope holds no goal, so an unreadable body and a readable one without a goal
    // look the same to the caller.
    return readOr(body, ProjectGoalEnvelope()).goal;
}

ProjectGoalBudgetRaise raisedCeiling(const QByteArray& body)
{
    return readOr(body, ProjectGoalBudgetRaise());
}

ProjectGoalRevision takenNote(const QByteArray& body)
{
    // Only the fallback is marked as taken. A body that decodes replaces it whole, including its
    // own value of "ok".
    ProjectGoalRevision taken;
    taken.ok = true;
    return readOr(body, taken);
}

JSONObject actionBody(const QString& action)
{
    return {{QStringLiteral("action"), action}};
}

// "signed_in" only as true: the service reads a missing key as not signed in.
JSONObject decisionBody(const QString& optionId, bool signedIn)
{
    JSONObject body{{QStringLiteral("option_id"), optionId}};
    if (signedIn)
        body.insert(QStringLiteral("signed_in"), true);
    return body;
}

} // namespace

// The staffing and work-plan services append their suffixes to this path too, so a change here
// moves their requests as well. Slug "shop" and goal "g1" give "api/v2/projects/shop/goals/g1".
QString ProjectGoalService::goalPath(QStringView slug, QStringView goalId)
{
    return projectPath(slug) + QStringLiteral("/goals/") + pathSegment(goalId);
}

QCoro::Task<std::optional<ProjectGoal>> ProjectGoalService::patchGoal(QString slug, QString goalId, QString action,
                                                                      CancellationToken cancel) const
{
    // The token is copied here, not moved, because the background read below needs it again.
    auto request = m_api->patchJSONRawCoded(goalPath(slug, goalId), actionBody(action), cancel);
    QByteArray reply = co_await request;
    co_return co_await APIClient::readInBackground(std::move(reply), &changedGoal, cancel);
}

// Expects a finished path with its segments already encoded; it is sent as given.
QCoro::Task<std::optional<ProjectGoal>> ProjectGoalService::postForGoal(QString path, JSONObject body,
                                                                        CancellationToken cancel) const
{
    auto request = m_api->postJSONCoded(std::move(path), std::move(body), std::nullopt, cancel);
    QByteArray reply = co_await request;
    co_return co_await APIClient::readInBackground(std::move(reply), &changedGoal, cancel);
}

QCoro::Task<std::optional<ProjectGoal>> ProjectGoalService::transition(QString slug, QString goalId, QString action,
                                                                       CancellationToken cancel) const
{
    // Not a coroutine itself: it returns patchGoal's task, whose frame owns the moved strings. The
    // action is passed on unchecked.
    return patchGoal(std::move(slug), std::move(goalId), std::move(action), std::move(cancel));
}

QCoro::Task<ProjectGoalBudgetRaise> ProjectGoalService::raiseBudget(QString slug, QString goalId,
                                                                    CancellationToken cancel) const
{
    // The same PATCH as patchGoal's, but the reply is read as a budget raise rather than a goal
    // envelope, so that helper does not fit.
    auto request = m_api->patchJSONRawCoded(goalPath(slug, goalId), actionBody(QStringLiteral("raise_budget")), cancel);
    QByteArray reply = co_await request;
    co_return co_await APIClient::readInBackground(std::move(reply), &raisedCeiling, cancel);
}

QCoro::Task<std::optional<ProjectGoal>> ProjectGoalService::cancelSubgoal(QString slug, QString goalId,
                                                                          CancellationToken cancel) const
{
    // The id given takes the goal's place in the path; no parent goal is sent along.
    return patchGoal(std::move(slug), std::move(goalId), QStringLiteral("cancel"), std::move(cancel));
}

QCoro::Task<ProjectGoalRevision> ProjectGoalService::revise(QString slug, QString goalId, QString note,
                                                            CancellationToken cancel) const
{
    auto request = m_api->postJSONCoded(goalPath(slug, goalId) + QStringLiteral("/revise"),
                                        JSONObject{{QStringLiteral("note"), note}}, std::nullopt, cancel);
    QByteArray reply = co_await request;
    co_return co_await APIClient::readInBackground(std::move(reply), &takenNote, cancel);
}

QCoro::Task<std::optional<ProjectGoal>> ProjectGoalService::confirmAccess(QString slug, QString goalId,
                                                                          CancellationToken cancel) const
{
    // Access and effect confirmations have identical bodies, so the path suffix alone tells the
    // service which one is meant.
    return postForGoal(goalPath(slug, goalId) + QStringLiteral("/access"),
                       actionBody(QStringLiteral("confirm_and_resume")), std::move(cancel));
}

QCoro::Task<std::optional<ProjectGoal>> ProjectGoalService::confirmEffect(QString slug, QString goalId,
                                                                          CancellationToken cancel) const
{
    return postForGoal(goalPath(slug, goalId) + QStringLiteral("/effect"),
                       actionBody(QStringLiteral("confirm_and_resume")), std::move(cancel));
}

QCoro::Task<std::optional<ProjectGoal>> ProjectGoalService::answerDecision(QString slug, QString goalId,
                                                                           QString optionId, bool signedIn,
                                                                           CancellationToken cancel) const
{
    return postForGoal(goalPath(slug, goalId) + QStringLiteral("/decision"), decisionBody(optionId, signedIn),
                       std::move(cancel));
}

QCoro::Task<void> ProjectGoalService::reviewRun(QString slug, QString goalId, QString runId, QString decision,
                                               QString feedback, qint64 expectedGoalVersion,
                                               CancellationToken cancel) const
{
    const QString path = goalPath(slug, goalId) + QStringLiteral("/runs/") + pathSegment(runId) + QStringLiteral("/review");
    // The body comes from GoalService, which keeps both kinds of run review in the same form. No
    // background read follows, so the token can be moved.
    auto request = m_api->postJSONCoded(path, GoalService::reviewBody(decision, feedback, expectedGoalVersion),
                                        std::nullopt, std::move(cancel));
    // The returned bytes are dropped, but the await is still needed for a failure to reach the
    // caller.
    co_await request;
}
