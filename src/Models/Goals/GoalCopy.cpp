#include "Models/Goals/GoalCopy.h"

#include "Core/Foundation/Config.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/PlainNumber.h"
#include "Models/Text/TextTrim.h"

#include <QHash>

#include <cmath>

namespace GoalCopy {

namespace {

using Table = QHash<QString, QString>;

const Table& statuses()
{
    static const Table table{
        {QStringLiteral("awaiting_review"), QStringLiteral("Awaiting review")},
        {QStringLiteral("in_progress"), QStringLiteral("Running")},
        {QStringLiteral("active"), QStringLiteral("Running")},
        {QStringLiteral("running"), QStringLiteral("Running")},
        {QStringLiteral("paused"), QStringLiteral("Paused")},
        {QStringLiteral("pausing"), QStringLiteral("Pausing")},
        {QStringLiteral("reached"), QStringLiteral("Reached")},
        {QStringLiteral("completed"), QStringLiteral("Completed")},
        {QStringLiteral("stopped"), QStringLiteral("Stopped")},
        {QStringLiteral("cancelled"), QStringLiteral("Cancelled")},
        {QStringLiteral("canceled"), QStringLiteral("Cancelled")},
        {QStringLiteral("failed"), QStringLiteral("Failed")},
        {QStringLiteral("archived"), QStringLiteral("Archived")},
        {QStringLiteral("draft"), QStringLiteral("Draft")},
    };
    return table;
}

struct Phase {
    QString label;
    bool active = false;
};

const QHash<QString, Phase>& phases()
{
    static const QHash<QString, Phase> table{
        {QStringLiteral("queued"), {QStringLiteral("Checking progress"), true}},
        {QStringLiteral("preflight"), {QStringLiteral("Checking progress"), true}},
        {QStringLiteral("measuring"), {QStringLiteral("Checking progress"), true}},
        {QStringLiteral("validating"), {QStringLiteral("Checking progress"), false}},
        {QStringLiteral("verifying"), {QStringLiteral("Checking progress"), true}},
        {QStringLiteral("planning"), {QStringLiteral("Planning"), true}},
        {QStringLiteral("acting"), {QStringLiteral("Working"), true}},
        {QStringLiteral("running"), {QStringLiteral("Working"), false}},
        {QStringLiteral("finalizing"), {QStringLiteral("Wrapping up"), true}},
        {QStringLiteral("done"), {QStringLiteral("Wrapping up"), false}},
        {QStringLiteral("completed"), {QStringLiteral("Wrapping up"), false}},
    };
    return table;
}

Phase phaseOf(const std::optional<QString>& phase)
{
    if (!phase)
        return {};
    return phases().value(TextTrim::spacesAndTabs(phase->toLower()));
}

const Table& pauseReasons()
{
    static const Table table{
        {QStringLiteral("user"), QStringLiteral("Paused by you")},
        {QStringLiteral("budget"), QStringLiteral("The spend ceiling was reached")},
        {QStringLiteral("cycle_limit"),
         QStringLiteral("The goal ran out of cycles, not money \u2014 raise the cycle limit to continue.")},
        {QStringLiteral("wallet_empty"), QStringLiteral("The wallet is out of funds")},
        {QStringLiteral("low_confidence"), QStringLiteral("The measurement was not reliable enough")},
        {QStringLiteral("measurement_required"),
         QStringLiteral("Could not read the goal's own number \u2014 no source reports it, or the reading failed. "
                        "Resume to measure again.")},
        {QStringLiteral("agent_inactive"),
         QStringLiteral("This employee is paused \u2014 turn them back on, then the goal continues.")},
        {QStringLiteral("brain_model_unavailable"), QStringLiteral("The agent's AI model is unavailable.")},
        {QStringLiteral("transient_network"), QStringLiteral("Temporary network issue. The goal will retry on its own.")},
        {QStringLiteral("viability_blocked"), QStringLiteral("Blocked: the result has nowhere to land.")},
        {QStringLiteral("contacts_import_required"), QStringLiteral("Import a contact list, then Resume.")},
        {QStringLiteral("no_new_recipients"),
         QStringLiteral("Everyone in the list has already been contacted \u2014 widen the segment or add contacts.")},
        {QStringLiteral("contacts_all_known"),
         QStringLiteral("Everyone found this round is already in your CRM \u2014 Resume to look somewhere else, or "
                        "reword the goal to point at a different source.")},
        {QStringLiteral("send_window_closed"),
         QStringLiteral("Client email for this market only goes out during its business hours \u2014 the goal "
                        "continues by itself when the window opens.")},
        {QStringLiteral("payment_awaited"), QStringLiteral("Checkout sent \u2014 waiting for the customer to pay")},
        {QStringLiteral("external_effect_unproven"), QStringLiteral("An external action was promised but never confirmed")},
        {QStringLiteral("execution_error"), QStringLiteral("A run failed")},
        {QStringLiteral("run_interrupted"), QStringLiteral("The run stopped during a restart \u2014 we will continue it")},
        {QStringLiteral("action_state_unknown"), QStringLiteral("The outcome of an action is unknown")},
        {QStringLiteral("output_unverified"), QStringLiteral("The delivered result could not be verified")},
        {QStringLiteral("action_unverified"), QStringLiteral("The action was not confirmed")},
        {QStringLiteral("access_required"), QStringLiteral("Account sign-in is required")},
        {QStringLiteral("manual_measurement_required"), QStringLiteral("Waiting for your number")},
        {QStringLiteral("payments_sync_pending"), QStringLiteral("Waiting for your payment account sync")},
        {QStringLiteral("preflight_unavailable"),
         QStringLiteral("This goal could not be prepared to run: something it needs is not available here.")},
        {QStringLiteral("capability_missing"),
         Config::serviceName
             + QStringLiteral(" cannot do what this goal asks. Resume will not help \u2014 reword the goal.")},
        {QStringLiteral("migration_hold"), QStringLiteral("Waiting for an update")},
        {QStringLiteral("review_expired"), QStringLiteral("The review window expired")},
        {QStringLiteral("revision_required"), QStringLiteral("Revisions were requested")},
        {QStringLiteral("waiting_for_previous_confirmation"), QStringLiteral("Waiting for the previous stage")},
        {QStringLiteral("parent_paused"), QStringLiteral("Its parent goal is paused")},
        {QStringLiteral("executor_left_project"),
         QStringLiteral("This employee left the project. Add them back or give the goal another participant, then "
                        "Resume.")},
        {QStringLiteral("owner_halt"),
         QStringLiteral("Work is stopped from the menu \u2014 turn it back on, then the goal continues.")},
        {QStringLiteral("goal_stalled"),
         QStringLiteral("Not moving for days \u2014 the platform cannot change that. Close it, reword the work, or "
                        "unblock the stopped subgoals, then Resume.")},
        {QStringLiteral("project_no_executor"), QStringLiteral("Nobody in the project can take this work yet")},
    };
    return table;
}

const Table& doorHints()
{
    static const Table table{
        {QStringLiteral("resume_parent"),
         QStringLiteral("This work sleeps under its parent goal \u2014 resume the parent and it wakes with it.")},
        {QStringLiteral("raise_budget"),
         QStringLiteral("Spending never goes down \u2014 resuming alone would stop it again.")},
        {QStringLiteral("add_funds"),
         QStringLiteral("The wallet is empty \u2014 no goal can run until it is topped up.")},
        {QStringLiteral("confirm_access"),
         QStringLiteral("The sign-in wall does not clear itself \u2014 a new run would hit it again.")},
        {QStringLiteral("confirm_effect"),
         QStringLiteral("Confirm the action actually happened outside \u2014 a new run would repeat it.")},
        {QStringLiteral("record_measurement"),
         QStringLiteral("Record the current value \u2014 the goal cannot move without it.")},
        {QStringLiteral("import_contacts"),
         QStringLiteral("There is nobody new to write to \u2014 add contacts and the goal picks up by itself.")},
        {QStringLiteral("connect_setup"),
         QStringLiteral("The result has nowhere to land yet \u2014 connect it and the goal resumes by itself.")},
        {QStringLiteral("activate_agent"),
         QStringLiteral("This employee is paused \u2014 turn them back on, then the goal continues.")},
        {QStringLiteral("fix_brain_model"),
         QStringLiteral("This employee\u2019s model is not answering \u2014 change it in their settings.")},
        {QStringLiteral("staff"), QStringLiteral("Nobody is assigned to this work yet.")},
        {QStringLiteral("review"), QStringLiteral("The result is waiting for your decision.")},
        {QStringLiteral("wait"), QStringLiteral("Nothing to do here \u2014 this clears on its own.")},
        {QStringLiteral("stop_only"), QStringLiteral("This cannot continue as written \u2014 stop it or reword the goal.")},
    };
    return table;
}

const Table& resumeErrors()
{
    static const Table table{
        {QStringLiteral("goal_ceiling_not_raised"),
         QStringLiteral("This goal is at its ceiling. Raise the limit and it continues where it stopped.")},
        {QStringLiteral("goal_parent_paused"),
         QStringLiteral("Its parent goal is paused \u2014 resume the parent and this work wakes with it.")},
        {QStringLiteral("goal_cannot_continue"),
         Config::serviceName + QStringLiteral(" cannot do what this goal asks. Reword it or stop it.")},
        {QStringLiteral("goal_waits_payment"),
         QStringLiteral("The checkout is out. Payment is confirmed by the provider, not by another run.")},
        {QStringLiteral("goal_waits_system"),
         QStringLiteral("This one clears on its own \u2014 nothing for you to do here.")},
        {QStringLiteral("previous_subgoal_not_confirmed"),
         QStringLiteral("The previous step is still running. This one starts when that finishes.")},
        {QStringLiteral("goal_not_ready"),
         QStringLiteral("This goal is not ready to run yet \u2014 fix what it is missing first.")},
        {QStringLiteral("goal_still_pausing"),
         QStringLiteral("The current run is still finishing. Try again in a moment.")},
        {QStringLiteral("goal_not_paused"), QStringLiteral("This goal is not paused.")},
    };
    return table;
}

const Table& reviseErrors()
{
    static const Table table{
        {QStringLiteral("revision_note_required"), QStringLiteral("Describe what should be different.")},
        {QStringLiteral("goal_terminal"), QStringLiteral("This goal has already finished \u2014 a note cannot reopen it.")},
        {QStringLiteral("goal_already_terminal"),
         QStringLiteral("This goal has already finished \u2014 a note cannot reopen it.")},
        {QStringLiteral("goal_not_revisable"), QStringLiteral("There is nothing to revise on this goal right now.")},
    };
    return table;
}

const Table& effects()
{
    static const Table table{
        {QStringLiteral("caused"), QStringLiteral("Confirmed: our work moved this")},
        {QStringLiteral("correlated"), QStringLiteral("Moved, but not provably by us")},
        {QStringLiteral("no_effect"), QStringLiteral("No measurable change yet")},
        {QStringLiteral("no_action"), QStringLiteral("Nothing went out yet")},
    };
    return table;
}

const Table& outcomeReasons()
{
    static const Table table{
        {QStringLiteral("no_result"),
         QStringLiteral("Because nothing was delivered: no file, no report, no confirmed action.")},
        {QStringLiteral("all_work_failed"), QStringLiteral("Because every piece of work closed without success.")},
        {QStringLiteral("owner_accepted"), QStringLiteral("Because you accepted the result.")},
        {QStringLiteral("accepted_by_silence"),
         QStringLiteral("Because the review window closed without an answer, so the result was counted as "
                        "accepted.")},
        {QStringLiteral("result_delivered"), QStringLiteral("Because the work was delivered.")},
        {QStringLiteral("owner_stopped"), QStringLiteral("Because you stopped this goal.")},
        {QStringLiteral("still_running"), QStringLiteral("The goal is still running.")},
    };
    return table;
}

// The text for a code the table has, else `otherwise`.
QString lookUp(const Table& table, const QString& code, const QString& otherwise = {})
{
    const auto found = table.constFind(code);
    return found == table.constEnd() ? otherwise : *found;
}

// A goal's number in a sentence: whole numbers in plain digits, others with two decimals.
QString goalNumber(const std::optional<double>& value)
{
    if (!value)
        return QStringLiteral("\u2014");
    if (std::isfinite(*value) && std::trunc(*value) == *value)
        return PlainNumber::whole(*value);
    return PlainNumber::fixed(*value, 2);
}

QString count(const GoalOutcome::Item& item)
{
    return QString::number(item.count.value_or(0));
}

} // namespace

QString codeWords(const QString& code)
{
    QString spaced = code;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    return Graphemes::capitalizedWords(spaced);
}

QString statusLabel(const QString& status)
{
    return lookUp(statuses(), status.toLower(), codeWords(status));
}

QString phaseLabel(const std::optional<QString>& phase)
{
    return phaseOf(phase).label;
}

bool phaseActive(const std::optional<QString>& phase)
{
    return phaseOf(phase).active;
}

QString pauseLabel(const std::optional<QString>& reason)
{
    return reason ? lookUp(pauseReasons(), reason->toLower()) : QString();
}

std::optional<DoorButton> doorControl(const QString& door, const QString& ownerKind)
{
    if (door == QLatin1String("raise_budget"))
        return DoorButton{DoorControl::raiseBudget, QStringLiteral("Raise the ceiling")};
    if (door == QLatin1String("add_funds"))
        return DoorButton{DoorControl::addFunds, QStringLiteral("Top up balance")};
    if (door == QLatin1String("confirm_access"))
        return DoorButton{DoorControl::confirmAccess, QStringLiteral("I signed in \u2014 continue")};
    if (door == QLatin1String("confirm_effect"))
        return DoorButton{DoorControl::confirmEffect, QStringLiteral("It was done \u2014 continue")};
    if (door == QLatin1String("record_measurement"))
        return DoorButton{DoorControl::recordMeasurement, QStringLiteral("Record the value")};
    // The project has no employee of its own to open.
    if ((door == QLatin1String("activate_agent") || door == QLatin1String("fix_brain_model"))
        && ownerKind != QLatin1String("project"))
        return DoorButton{DoorControl::openEmployee, QStringLiteral("Open the employee")};
    return std::nullopt;
}

QString doorHint(const QString& door, bool repeatsAction)
{
    if (door == QLatin1String("resume"))
        return repeatsAction
            ? QStringLiteral("Resuming repeats the external action \u2014 the same message goes out again.")
            : QString();
    return lookUp(doorHints(), door);
}

QString resumeErrorText(const QString& code, const QString& fallback)
{
    return lookUp(resumeErrors(), code,
                  fallback.isEmpty() ? QStringLiteral("Could not resume this goal.") : fallback);
}

QString reviseErrorText(const QString& code, const QString& fallback)
{
    return lookUp(reviseErrors(), code, fallback.isEmpty() ? QStringLiteral("Could not save your note.") : fallback);
}

QString effectLabel(const QString& verdict)
{
    return lookUp(effects(), verdict);
}

QString outcomeReason(const GoalOutcome& outcome, const ProjectGoal& goal)
{
    const QString& reason = outcome.reason;
    if (reason == QLatin1String("metric_short") || reason == QLatin1String("metric_target_met")) {
        const QString opening = reason == QLatin1String("metric_short") ? QStringLiteral("Because the number stopped at ")
                                                                        : QStringLiteral("Because the number reached ");
        return opening + goalNumber(goal.current) + QStringLiteral(" of ") + goalNumber(goal.target)
            + QLatin1Char('.');
    }
    return lookUp(outcomeReasons(), reason, codeWords(reason));
}

QStringList outcomeFacts(const GoalOutcome& outcome)
{
    QStringList lines;
    for (const GoalOutcome::Item& item : outcome.proof.value_or(QList<GoalOutcome::Item>())) {
        if (item.kind == QLatin1String("deliverable"))
            lines.append(count(item) + QStringLiteral(" delivered"));
        else if (item.kind == QLatin1String("effect"))
            lines.append(count(item) + QStringLiteral(" confirmed actions"));
        else if (item.kind == QLatin1String("metric_move"))
            lines.append(QStringLiteral("the number moved"));
        else if (item.kind == QLatin1String("owner_accepted"))
            lines.append(QStringLiteral("accepted by you"));
    }
    for (const GoalOutcome::Item& item : outcome.gaps.value_or(QList<GoalOutcome::Item>())) {
        if (item.kind == QLatin1String("work_failed"))
            lines.append(count(item) + QStringLiteral(" closed without success"));
        else if (item.kind == QLatin1String("work_dead"))
            lines.append(count(item) + QStringLiteral(" stuck for good"));
        else if (item.kind == QLatin1String("metric_short"))
            lines.append(QStringLiteral("number short of the target"));
        else if (item.kind == QLatin1String("metric_missing"))
            lines.append(QStringLiteral("never measured"));
    }
    return lines;
}

} // namespace GoalCopy
