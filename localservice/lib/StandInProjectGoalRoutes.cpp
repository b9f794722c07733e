// What the owner does to one goal of a project: pause, resume, stop, cancel, raise the
// ceiling, send a note, confirm a sign-in or an external action, answer a question, and
// accept a run's result or send it back.

#include "StandInProjectGoalRoutes.h"

#include "LocalServer.h"
#include "StandInProjectDataRoutes.h"
#include "StandInProjectRoutes.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

using namespace StandInProjects;

namespace {

// Counted on the trimmed note in QString units, so 2,000 passes and 2,001 is refused. The refusal
// text in revise spells the number out and has to change with it.
constexpr qsizetype noteLength = 2000;

// Finished goals that a note can follow up on; on the other finished ones it is refused.
const std::set<QString> reachedStatuses{QStringLiteral("reached"), QStringLiteral("completed")};

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Lower-cased here, so callers compare against lower-case names only. A goal without a status
// gives an empty string, which matches none of them.
QString statusOf(const QJsonObject& goal)
{
    return str(goal, "status").toLower();
}

// The door is the step that gets a held goal moving again. Without an "unblock" object a paused
// goal falls back to "resume" and others to "none"; an object that names no door gives "none",
// even on a paused goal.
QString doorOf(const QJsonObject& goal)
{
    const QJsonValue unblock = goal.value(QLatin1String("unblock"));
    if (!unblock.isObject())
        return statusOf(goal) == QLatin1String("paused") ? QStringLiteral("resume") : QStringLiteral("none");
    const QString door = unblock.toObject().value(QLatin1String("door")).toString();
    return door.isEmpty() ? QStringLiteral("none") : door;
}

// The goal runs again: nothing holds it any more and nothing waits for the owner.
void setRunning(QJsonObject& goal, const QString& phase)
{
    goal.insert(QStringLiteral("status"), QStringLiteral("active"));
    goal.insert(QStringLiteral("phase"), phase);
    // Both go together with the status change. doorOf reads "unblock" without looking at the
    // status, so one left behind would let confirm accept a confirmation on a goal that already
    // runs.
    goal.remove(QStringLiteral("pause_reason"));
    goal.remove(QStringLiteral("unblock"));
    // value() hands out a copy, so the object is edited and inserted again. A goal without
    // "operational" does not gain one here.
    QJsonObject operational = goal.value(QLatin1String("operational")).toObject();
    if (!operational.isEmpty()) {
        operational.insert(QStringLiteral("attention"), QJsonObject{{QStringLiteral("required"), false},
                                                                    {QStringLiteral("kind"), QStringLiteral("none")},
                                                                    {QStringLiteral("reasons"), QJsonArray()}});
        goal.insert(QStringLiteral("operational"), operational);
    }
}

// Shared by stop and cancel. The status doubles as the verdict of the outcome, and proof and gaps
// stay empty because the owner ended the goal rather than a run.
void setEnded(QJsonObject& goal, const QString& status, const QString& reason)
{
    goal.insert(QStringLiteral("status"), status);
    goal.insert(QStringLiteral("phase"), QStringLiteral("done"));
    goal.insert(QStringLiteral("stop_reason"), reason);
    goal.insert(QStringLiteral("outcome"), QJsonObject{{QStringLiteral("verdict"), status},
                                                       {QStringLiteral("reason"), reason},
                                                       {QStringLiteral("proof"), QJsonArray()},
                                                       {QStringLiteral("gaps"), QJsonArray()}});
    goal.remove(QStringLiteral("pause_reason"));
    goal.remove(QStringLiteral("unblock"));
    // An open question has to go with the rest: decide looks at "owner_decision" and not at the
    // status, so a leftover one could set an ended goal running again.
    goal.remove(QStringLiteral("pending_review"));
    goal.remove(QStringLiteral("owner_decision"));
}

// A goal without a version counts as 0 and becomes 1. reviewRun compares this number with the one
// the owner saw, so each stored change must pass through here once.
void touch(QJsonObject& goal)
{
    goal.insert(QStringLiteral("version"), goal.value(QLatin1String("version")).toInteger() + 1);
    goal.insert(QStringLiteral("updated_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
}

// The goal a request names, within its project's goal list.
struct RequestedGoal {
    // Points into the shared state, so it is good only while the handler holds the lock.
    StandInProject* project = nullptr;
    // Position of the goal in the project's list. Code that inserts ahead of it must move it
    // along, as revise does.
    qsizetype index = -1;
    // A working copy: edits stay out of the list until store, so a handler that refuses halfway
    // leaves the project as it was.
    QJsonObject goal;

    // Writes the changed goal back, raises its version and adds the change to the feed.
    void store(const QString& kind, const QString& title)
    {
        // The version goes up before the write, so the list and a reply built afterwards from the
        // same copy carry the same number.
        touch(goal);
        project->data.goals.replace(index, goal);
        recordEvent(*project, kind, QStringLiteral("You"), title, str(goal, "objective"));
    }
};

// The paused parent of a goal, when it has one.
bool parentPaused(const QJsonArray& goals, const QJsonObject& goal)
{
    // Only the direct parent is checked; a paused grandparent does not hold the goal.
    const qsizetype parent = goalIndex(goals, str(goal, "parent_goal_id"));
    return parent >= 0 && statusOf(goals.at(parent).toObject()) == QLatin1String("paused");
}

// Why resuming is refused, as its code; empty when the goal may resume.
const char* resumeRefusal(const QJsonArray& goals, const QJsonObject& goal)
{
    // The first reason that fits wins. A paused goal at its ceiling under a paused parent
    // therefore reports "goal_parent_paused", and the ceiling shows up only once the parent runs.
    if (statusOf(goal) != QLatin1String("paused"))
        return "goal_not_paused";
    if (parentPaused(goals, goal))
        return "goal_parent_paused";
    const QString door = doorOf(goal);
    if (door == QLatin1String("raise_budget"))
        return "goal_ceiling_not_raised";
    if (door == QLatin1String("stop_only"))
        return "goal_cannot_continue";
    if (door == QLatin1String("wait"))
        return "goal_waits_system";
    // A missing "resume_effective" reads as false, so an "unblock" object has to say outright that
    // resuming helps.
    const bool effective = goal.value(QLatin1String("unblock")).toObject().value(QLatin1String("resume_effective")).toBool();
    // Catches the doors with a route of their own, such as "confirm_access" and "confirm_effect":
    // the owner has to go through confirm, which skips this check.
    if (door != QLatin1String("resume") && door != QLatin1String("none"))
        return "goal_not_ready";
    // A paused goal with no "unblock" at all gets past this line and may resume; one with door
    // "resume" but "resume_effective" false may not.
    if (goal.value(QLatin1String("unblock")).isObject() && !effective)
        return "goal_not_ready";
    return "";
}

// "goal_not_ready" has no branch of its own and takes the last sentence, as would a new code that
// is not added here.
QString resumeRefusalText(const std::string& code)
{
    if (code == "goal_not_paused")
        return QStringLiteral("This goal is not paused.");
    if (code == "goal_parent_paused")
        return QStringLiteral("Its parent goal is paused.");
    if (code == "goal_ceiling_not_raised")
        return QStringLiteral("This goal is at its ceiling.");
    if (code == "goal_cannot_continue")
        return QStringLiteral("This goal cannot continue as written.");
    if (code == "goal_waits_system")
        return QStringLiteral("This goal continues on its own.");
    return QStringLiteral("This goal is not ready to run yet.");
}

// Used by the PATCH actions. A note on a finished goal is refused in revise with another code,
// "goal_terminal".
void refuseFinished(httplib::Response& res)
{
    refuse(res, 409, "goal_already_terminal", QStringLiteral("This goal has already finished."));
}

// The ceiling after a raise: half as much again, at least ten more.
double raised(double from)
{
    // The two rules meet at 20. From 0 the ceiling becomes 10, from 10 it becomes 20, from 100 it
    // becomes 150; 25 gives 37.5, which rounds to 38.
    return std::round(from + std::max(10.0, from / 2));
}

// Raises one ceiling per call and picks it by the pause reason: "cycle_limit" raises the cycles,
// and any other reason, or none, raises the cost. It writes its own reply, since a raise also
// reports the budget.
void raiseBudget(RequestedGoal& g, httplib::Response& res)
{
    QJsonObject& goal = g.goal;
    if (isFinishedGoal(goal))
        return refuseFinished(res);
    QJsonObject usage = goal.value(QLatin1String("usage")).toObject();
    const bool cycles = str(goal, "pause_reason") == QLatin1String("cycle_limit");
    const char* key = cycles ? "max_action_cycles" : "max_cost_usd";
    // Starts from the present ceiling, or from what is already used when no ceiling is set. With
    // 30 spent and no "max_cost_usd", from is 30 and to is 45; with neither, the raise goes from 0
    // to 10.
    const double from = usage.value(QLatin1String(key))
                            .toDouble(usage.value(QLatin1String(cycles ? "action_cycles" : "cost_spent_usd")).toDouble());
    const double to = raised(from);
    // Cycles are stored as a whole number. raised has rounded already, so the cast drops no
    // fraction.
    if (cycles)
        usage.insert(QLatin1String(key), qint64(to));
    else
        usage.insert(QLatin1String(key), to);
    goal.insert(QStringLiteral("usage"), usage);
    // Read before setRunning, which removes the reason. Only a goal paused by one of the two
    // ceilings starts again; one the owner paused keeps its pause and just gets the higher
    // ceiling.
    const QString reason = str(goal, "pause_reason");
    const bool resumes = statusOf(goal) == QLatin1String("paused")
        && (reason == QLatin1String("budget") || reason == QLatin1String("cycle_limit"));
    if (resumes)
        setRunning(goal, QStringLiteral("planning"));
    g.store(QStringLiteral("goal_budget_raised"), QStringLiteral("Raised a goal's ceiling"));
    StandInHttp::json(res, 200, {{QStringLiteral("goal"), goal},
                                 {QStringLiteral("budget"), QJsonObject{{QStringLiteral("from"), from},
                                                                        {QStringLiteral("to"), to},
                                                                        {QStringLiteral("dimension"),
                                                                         cycles ? QStringLiteral("cycles")
                                                                                : QStringLiteral("cost_usd")},
                                                                        {QStringLiteral("resumed"), resumes}}}});
}

// Each branch checks first and edits after, so a refusal returns with nothing stored. Branches
// that succeed fall through to the common reply at the end.
void transition(RequestedGoal& g, const QString& action, httplib::Response& res)
{
    QJsonObject& goal = g.goal;
    const QJsonArray& goals = g.project->data.goals;
    if (action == QLatin1String("pause")) {
        if (isFinishedGoal(goal))
            return refuseFinished(res);
        if (statusOf(goal) == QLatin1String("paused"))
            return refuse(res, 409, "goal_already_paused", QStringLiteral("This goal is already paused."));
        goal.insert(QStringLiteral("status"), QStringLiteral("paused"));
        goal.insert(QStringLiteral("pause_reason"), QStringLiteral("user"));
        // Written so that a later resume gets through resumeRefusal, which wants a door it knows
        // and "resume_effective" set to true.
        goal.insert(QStringLiteral("unblock"), QJsonObject{{QStringLiteral("door"), QStringLiteral("resume")},
                                                           {QStringLiteral("resume_effective"), true},
                                                           {QStringLiteral("resume_repeats_action"), false},
                                                           {QStringLiteral("code"), QStringLiteral("user")}});
        g.store(QStringLiteral("goal_paused"), QStringLiteral("Paused a goal"));
    } else if (action == QLatin1String("resume")) {
        // Held as a string because the code serves twice, as the "code" of the refusal and as the
        // key to its text. Empty means the goal may run.
        const std::string refusal = resumeRefusal(goals, goal);
        if (!refusal.empty())
            return refuse(res, 409, refusal.c_str(), resumeRefusalText(refusal));
        setRunning(goal, QStringLiteral("planning"));
        g.store(QStringLiteral("goal_resumed"), QStringLiteral("Resumed a goal"));
    } else if (action == QLatin1String("stop")) {
        if (isFinishedGoal(goal))
            return refuseFinished(res);
        setEnded(goal, QStringLiteral("stopped"), QStringLiteral("owner_stopped"));
        g.store(QStringLiteral("goal_stopped"), QStringLiteral("Stopped a goal"));
    } else if (action == QLatin1String("cancel")) {
        // Comes before the finished check, so a finished goal without a parent gets
        // "not_a_subgoal" and not "goal_already_terminal".
        if (str(goal, "parent_goal_id").isEmpty())
            return refuse(res, 400, "not_a_subgoal", QStringLiteral("Only a subgoal can be cancelled; stop this goal instead."));
        if (isFinishedGoal(goal))
            return refuseFinished(res);
        setEnded(goal, QStringLiteral("cancelled"), QStringLiteral("owner_cancelled"));
        g.store(QStringLiteral("goal_cancelled"), QStringLiteral("Cancelled a subgoal"));
    } else if (action == QLatin1String("raise_budget")) {
        // Returns at once because raiseBudget has already answered; falling through would replace
        // its reply and lose the "budget" part.
        return raiseBudget(g, res);
    } else {
        return refuse(res, 400, "invalid_action", QStringLiteral("Unknown goal action."));
    }
    // goal refers to the copy that store has just stamped, so the owner gets the new version to
    // send with the next review.
    StandInHttp::json(res, 200, {{QStringLiteral("goal"), goal}});
}

// The goal's status picks the route and the reply names it. Every path that is not refused ends in
// store, so even a note that leaves the status alone raises the version.
void revise(RequestedGoal& g, const QJsonObject& body, httplib::Response& res)
{
    QJsonObject& goal = g.goal;
    // A note that is missing, not text or only blanks ends up empty and gets the same refusal. The
    // length is measured after trimming, so blanks at the ends do not count.
    const QString note = body.value(QLatin1String("note")).toString().trimmed();
    if (note.isEmpty())
        return refuse(res, 400, "revision_note_required", QStringLiteral("Describe what should be different."));
    if (note.size() > noteLength)
        return refuse(res, 400, "revision_note_too_long", QStringLiteral("Keep the note to 2,000 characters."));
    const QString status = statusOf(goal);
    QJsonObject reply{{QStringLiteral("ok"), true}};
    // Tested ahead of isFinishedGoal, so that a reached goal gets its follow-up before the
    // finished check can refuse it.
    if (reachedStatuses.count(status)) {
        // A reached goal stays as it is; the note starts the next one.
        const QString followId = QStringLiteral("goal_") + newHex(6);
        const QString at = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // The new goal starts at version 1 in planning. Its objective is cut to 200 characters, so
        // a note of 500 gives the first 200.
        QJsonObject followUp{{QStringLiteral("id"), followId},
                             {QStringLiteral("objective"), note.left(200)},
                             {QStringLiteral("status"), QStringLiteral("planning")},
                             {QStringLiteral("phase"), QStringLiteral("planning")},
                             {QStringLiteral("version"), 1},
                             {QStringLiteral("created_at"), at},
                             {QStringLiteral("updated_at"), at}};
        // The follow-up stays with the same owner; where the old goal has none, the key is left
        // out rather than set to null.
        if (goal.contains(QLatin1String("owner")))
            followUp.insert(QStringLiteral("owner"), goal.value(QLatin1String("owner")));
        // The follow-up goes to the front and shifts the others by one, so a goal at 2 now sits at
        // 3. Without the step in the index, store would write the old goal over its neighbour.
        g.project->data.goals.prepend(followUp);
        ++g.index;
        reply.insert(QStringLiteral("route"), QStringLiteral("follow_up"));
        reply.insert(QStringLiteral("resumed"), false);
        reply.insert(QStringLiteral("follow_up"), QJsonObject{{QStringLiteral("request_id"), QStringLiteral("req_") + newHex(8)},
                                                              {QStringLiteral("goal_id"), followId},
                                                              {QStringLiteral("status"), QStringLiteral("planning")}});
    } else if (isFinishedGoal(goal)) {
        return refuse(res, 409, "goal_terminal", QStringLiteral("This goal has already finished."));
    } else if (status == QLatin1String("awaiting_review")) {
        // setRunning leaves "pending_review" alone, so it is dropped here. The run that was
        // waiting can then no longer be accepted through reviewRun.
        goal.remove(QStringLiteral("pending_review"));
        setRunning(goal, QStringLiteral("planning"));
        reply.insert(QStringLiteral("route"), QStringLiteral("review"));
        reply.insert(QStringLiteral("resumed"), true);
    } else if (status == QLatin1String("paused")) {
        // An empty code means resuming is allowed, so the note does the work of a resume. The same
        // check serves the PATCH action, which keeps both in step.
        if (resumeRefusal(g.project->data.goals, goal)[0] == '\0') {
            setRunning(goal, QStringLiteral("planning"));
            reply.insert(QStringLiteral("route"), QStringLiteral("resume"));
            reply.insert(QStringLiteral("resumed"), true);
        } else {
            reply.insert(QStringLiteral("route"), QStringLiteral("saved"));
            reply.insert(QStringLiteral("resumed"), false);
            // Tells the owner which step comes first, for example "raise_budget" for a goal at its
            // ceiling.
            reply.insert(QStringLiteral("door"), doorOf(goal));
        }
    } else {
        // Takes whatever is left, such as "active" or "planning": the goal keeps its status and
        // phase.
        reply.insert(QStringLiteral("route"), QStringLiteral("next_cycle"));
        reply.insert(QStringLiteral("resumed"), false);
    }
    g.store(QStringLiteral("goal_revised"), QStringLiteral("Sent a note on a goal"));
    // Added after store, so the reply shows the raised version and the new "updated_at".
    reply.insert(QStringLiteral("goal"), goal);
    StandInHttp::json(res, 200, reply);
}

// Drops the sign-in walls of this goal from its own record and from its parent's.
void clearAccessWalls(QJsonArray& goals, QJsonObject& goal)
{
    const QString id = str(goal, "id");
    // Run once on the goal and once on its parent; id stays that of the goal, so the parent loses
    // only this child's walls and keeps those of its other children.
    auto clear = [&id](QJsonObject& holder) {
        QJsonObject operational = holder.value(QLatin1String("operational")).toObject();
        if (operational.isEmpty())
            return;
        QJsonObject access = operational.value(QLatin1String("access")).toObject();
        QJsonArray kept;
        qint64 cleared = 0;
        for (const auto& blocker : access.value(QLatin1String("blockers")).toArray()) {
            if (blocker.toObject().value(QLatin1String("goal_id")).toString() == id)
                ++cleared;
            else
                kept.append(blocker);
        }
        // The parent counts blocked children, not walls, so it drops by one however many walls
        // this goal had. With a count of 2 and three blockers, two of them from this goal, one
        // blocker stays and the count becomes 1. It does not go below 0.
        const bool own = holder.value(QLatin1String("id")).toString() == id;
        const qint64 blocked = access.value(QLatin1String("blocked_children")).toInteger();
        access.insert(QStringLiteral("blockers"), kept);
        if (!own && cleared > 0)
            access.insert(QStringLiteral("blocked_children"), std::max<qint64>(0, blocked - 1));
        operational.insert(QStringLiteral("access"), access);
        holder.insert(QStringLiteral("operational"), operational);
    };
    // Changes only the caller's copy, which confirm stores later. The parent has no such copy and
    // is written back to the list below, without a new version of its own.
    clear(goal);
    const qsizetype parent = goalIndex(goals, str(goal, "parent_goal_id"));
    if (parent >= 0) {
        QJsonObject record = goals.at(parent).toObject();
        clear(record);
        goals.replace(parent, record);
    }
}

// Serves both "access" and "effect"; door says which confirmation the route stands for. The goal
// must be waiting at exactly that door, so confirming a sign-in does not release a pending action.
void confirm(RequestedGoal& g, const QJsonObject& body, const char* door, httplib::Response& res)
{
    if (str(body, "action") != QLatin1String("confirm_and_resume"))
        return refuse(res, 400, "invalid_action", QStringLiteral("Expected the action \"confirm_and_resume\"."));
    // Compares the text, since two equal literals need not share an address.
    const bool access = qstrcmp(door, "confirm_access") == 0;
    if (doorOf(g.goal) != QLatin1String(door))
        return access ? refuse(res, 409, "access_not_blocked", QStringLiteral("This goal is not waiting for a sign-in."))
                      : refuse(res, 409, "effect_not_pending",
                               QStringLiteral("This goal is not waiting for a confirmation."));
    // Done before store, so the cleared walls and the new status reach the list in one write.
    if (access)
        clearAccessWalls(g.project->data.goals, g.goal);
    // A confirmed goal goes on in "acting", where a resume or a raise sends it back to "planning".
    setRunning(g.goal, QStringLiteral("acting"));
    g.store(access ? QStringLiteral("goal_access_confirmed") : QStringLiteral("goal_effect_confirmed"),
            access ? QStringLiteral("Confirmed a sign-in") : QStringLiteral("Confirmed an action"));
    StandInHttp::json(res, 200, {{QStringLiteral("goal"), g.goal}});
}

// The checks run from the request to the question to the option, and nothing is changed until all
// have passed.
void decide(RequestedGoal& g, const QJsonObject& body, httplib::Response& res)
{
    const QString optionId = str(body, "option_id");
    if (optionId.isEmpty())
        return refuse(res, 400, "invalid_option", QStringLiteral("Choose one of the options."));
    // Left out and false both count as not signed in. An explicit null is neither undefined nor a
    // boolean, so it is refused.
    const QJsonValue signedIn = body.value(QLatin1String("signed_in"));
    if (!signedIn.isUndefined() && !signedIn.isBool())
        return refuse(res, 400, "invalid_signed_in", QStringLiteral("\"signed_in\" is true or left out."));
    QJsonObject decision = g.goal.value(QLatin1String("owner_decision")).toObject();
    // "chosen_id" marks a question as answered, so a second answer gets a 409. A goal that was
    // never asked anything gets the same reply.
    if (decision.isEmpty() || decision.contains(QLatin1String("chosen_id")))
        return refuse(res, 409, "decision_not_open", QStringLiteral("This question was already answered."));
    QJsonArray options = decision.value(QLatin1String("options")).toArray();
    const auto chosen = std::find_if(options.begin(), options.end(), [&optionId](const QJsonValue& o) {
        return o.toObject().value(QLatin1String("id")).toString() == optionId;
    });
    if (chosen == options.end())
        return refuse(res, 404, "option_not_found", QStringLiteral("That option is not offered."));
    const QJsonObject option = chosen->toObject();
    // Only options whose "next" is "sign_in" need the flag; others go through without it. A
    // missing service name becomes "the service" in the text.
    if (str(option, "next") == QLatin1String("sign_in") && !signedIn.toBool())
        return refuse(res, 409, "sign_in_required",
                      QStringLiteral("Sign in to %1 first, then choose this option.")
                          .arg(option.value(QLatin1String("service")).toString(QStringLiteral("the service"))));
    // Every option gets the flag, not just the picked one: with options a and b, choosing b stores
    // false on a and true on b. Each is a copy and must be assigned back through the iterator.
    for (auto it = options.begin(); it != options.end(); ++it) {
        QJsonObject o = it->toObject();
        o.insert(QStringLiteral("chosen"), o.value(QLatin1String("id")).toString() == optionId);
        *it = o;
    }
    decision.insert(QStringLiteral("options"), options);
    // Closes the question for good; the check above looks for this key.
    decision.insert(QStringLiteral("chosen_id"), optionId);
    g.goal.insert(QStringLiteral("owner_decision"), decision);
    setRunning(g.goal, QStringLiteral("acting"));
    g.store(QStringLiteral("goal_decided"), QStringLiteral("Answered a goal's question"));
    StandInHttp::json(res, 200, {{QStringLiteral("goal"), g.goal}});
}

// The owner's decision on the run waiting for review. Refused unless that very run waits
// and the goal is still at the version the owner saw.
void reviewRun(RequestedGoal& g, const QJsonObject& body, const QString& runId, httplib::Response& res)
{
    QJsonObject& goal = g.goal;
    const QString decision = str(body, "decision");
    if (decision != QLatin1String("accept") && decision != QLatin1String("needs_work"))
        return refuse(res, 400, "invalid_decision", QStringLiteral("Expected \"decision\": \"accept\" or \"needs_work\"."));
    // Required for "accept" too, where it may be empty; only "needs_work" demands some text.
    if (!body.value(QLatin1String("feedback")).isString())
        return refuse(res, 400, "invalid_body", QStringLiteral("Expected \"feedback\" as text."));
    if (decision == QLatin1String("needs_work") && str(body, "feedback").trimmed().isEmpty())
        return refuse(res, 400, "review_feedback_required", QStringLiteral("Say what should change."));
    const QJsonValue expected = body.value(QLatin1String("expected_goal_version"));
    if (!expected.isDouble())
        return refuse(res, 400, "invalid_body", QStringLiteral("Expected \"expected_goal_version\" as a number."));
    const QJsonObject pending = goal.value(QLatin1String("pending_review")).toObject();
    // Both parts must hold. Without a pending review the stored run id is empty, and the path
    // pattern asks for at least one character, so the two cannot match.
    if (statusOf(goal) != QLatin1String("awaiting_review") || str(pending, "run_id") != runId)
        return refuse(res, 409, "review_not_pending", QStringLiteral("This result is no longer awaiting review."));
    // Compared before store raises the version. If the owner saw version 4 and another change made
    // it 5, the decision is refused. A fraction such as 3.5 falls back to -1 and does not match a
    // version counted up from 0.
    if (expected.toInteger(-1) != goal.value(QLatin1String("version")).toInteger())
        return refuse(res, 409, "goal_version_conflict", QStringLiteral("The goal changed since this result was shown."));
    // Removed for either decision, so the same run cannot be reviewed twice.
    goal.remove(QStringLiteral("pending_review"));
    if (decision == QLatin1String("accept")) {
        // Does not go through setEnded, so no "stop_reason" is written and an existing outcome
        // stays. "completed" is one of the reached statuses, so a later note starts a follow-up.
        goal.insert(QStringLiteral("status"), QStringLiteral("completed"));
        goal.insert(QStringLiteral("phase"), QStringLiteral("done"));
        g.store(QStringLiteral("goal_result_accepted"), QStringLiteral("Accepted a goal's result"));
    } else {
        setRunning(goal, QStringLiteral("planning"));
        g.store(QStringLiteral("goal_result_returned"), QStringLiteral("Sent a goal's result back"));
    }
    StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("goal"), goal}});
}

} // namespace

void installProjectGoalRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // Each pattern is used twice, to register the route and inside the handler to pick the path
    // apart, so both uses must name the same one.
    static const std::string goalPattern = "/api/v2/projects/([^/]+)/goals/([^/]+)";
    // The third group admits just these four words. The dispatch below ends in a plain else for
    // "decision", so a word added here needs a branch there.
    static const std::string actionPattern = "/api/v2/projects/([^/]+)/goals/([^/]+)/(revise|access|effect|decision)";
    static const std::string reviewPattern = "/api/v2/projects/([^/]+)/goals/([^/]+)/runs/([^/]+)/review";

    // Every handler: the signed-in account's goal named by the path, in a project that is
    // not archived, with the request's JSON object, under the lock.
    auto withGoal = [statePtr](const std::string& pattern, auto handle) {
        // Copies the state pointer, the pattern and the handler, because the returned function is
        // called long after withGoal has gone.
        return [statePtr, pattern, handle](const httplib::Request& req, httplib::Response& res) {
            StandInState& state = *statePtr;
            // Held until the handler returns. RequestedGoal keeps a pointer into the state, and
            // the version check in reviewRun means something only if no other request gets in
            // between.
            std::lock_guard lock(state.mutex);
            const auto path = requestedGoal(state, pattern, req, res);
            if (!path)
                return;
            StandInProject& project = *path->found.project;
            // Checked before the body is read, so an archived project answers "project_archived"
            // even to a malformed request.
            if (project.record.value(QLatin1String("status")).toString() == QLatin1String("archived"))
                return refuse(res, 409, "project_archived", QStringLiteral("Reactivate the project to change its goals."));
            const auto body = StandInHttp::body(req);
            if (!body)
                return refuse(res, 400, "invalid_body", QStringLiteral("Expected a JSON object."));
            RequestedGoal goal{&project, path->index, project.data.goals.at(path->index).toObject()};
            // The match counts the whole path as well, so the size is 3 for goalPattern, which
            // passes an empty string, and 4 for the others, which pass the action or the run id.
            handle(*body, path->match.size() > 3 ? path->match[3].str() : std::string(), goal, res);
        };
    };

    // The action comes from the body. When it is missing or not text it is empty, and transition
    // answers "invalid_action".
    server.route("PATCH", goalPattern,
                 withGoal(goalPattern, [](const QJsonObject& body, const std::string&, RequestedGoal& goal, auto& res) {
                     transition(goal, str(body, "action"), res);
                 }));

    server.route("POST", actionPattern,
                 withGoal(actionPattern, [](const QJsonObject& body, const std::string& action, RequestedGoal& goal,
                                            auto& res) {
                     if (action == "revise")
                         revise(goal, body, res);
                     else if (action == "access")
                         confirm(goal, body, "confirm_access", res);
                     else if (action == "effect")
                         confirm(goal, body, "confirm_effect", res);
                     else
                         decide(goal, body, res);
                 }));

    server.route("POST", reviewPattern,
                 withGoal(reviewPattern, [](const QJsonObject& body, const std::string& runId, RequestedGoal& goal,
                                            auto& res) { reviewRun(goal, body, QString::fromStdString(runId), res); }));
}
