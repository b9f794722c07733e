/*
 * Checks the words the goal screens show for the codes they get, and the buttons and fact lines
 * built from such codes. The tables pair a code with its expected words, and the test functions
 * call GoalCopy and compare the texts through QCOMPARE_TEXT. Lookup rules differ between the
 * functions: some ignore case, the phase lookup also trims blanks, and others compare exactly. An
 * unknown code gives an empty text, a fallback or the code's own words, depending on the function.
 * Outcomes are built from JSON by outcome() and goals by goalAt().
 */
#include "CodePoints.h"
#include "Core/Foundation/Config.h"
#include "Decoded.h"
#include "Models/Goals/GoalCopy.h"

#include <QTest>

using GoalCopy::DoorButton;
using GoalCopy::DoorControl;

namespace {

// An empty text would not do as the marker, because a code can itself be empty.
const QString none = QStringLiteral("<absent>"); // an absent optional code in the tables

// A column holds a plain QString, so this turns the marker into std::nullopt just before the call.
// Every other text, the empty one included, is passed on as a code that is present.
std::optional<QString> code(const QString& text)
{
    if (text == none)
        return std::nullopt;
    return text;
}

// Compares two texts through codePointMismatch and fails with its description when that is not
// empty. It is a macro because QVERIFY2 returns from the function it stands in: inside a helper
// function it would leave the helper and let the test carry on. The do and while make it one
// statement, so it can stand in an if without braces.
#define QCOMPARE_TEXT(actual, expected)                                                                          \
    do {                                                                                                         \
        const QString mismatch = codePointMismatch((actual), (expected));                                        \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));                                                      \
    } while (false)

// A goal with the given current value and target, and an outcome of the given reason.
ProjectGoal goalAt(std::optional<double> current, std::optional<double> target)
{
    // The current value and the target are what outcomeReason() varies; an absent one stays
    // std::nullopt, which is different from 0.
    ProjectGoal goal;
    goal.id = QStringLiteral("g");
    goal.current = current;
    goal.target = target;
    return goal;
}

// Reads a fixture through the same decoding that GoalOutcome gets from decoded(). A fixture that
// cannot be read ends the whole program with qFatal, since its mistake lies in the table and there
// is no outcome to return.
GoalOutcome outcome(const QString& json)
{
    const auto read = decoded<GoalOutcome>(json);
    if (!read)
        qFatal("unreadable outcome fixture: %s", qPrintable(json));
    return *read;
}

} // namespace

// Every code the goal screens know, to its words, character for character; and what a
// code the tables lack gives.
class TestGoalCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusLabel_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::newRow("awaiting_review") << "awaiting_review" << "Awaiting review";
        // Three codes share the word Running. This row can pass only through the table of known
        // codes, because the words of the code itself would give In Progress.
        QTest::newRow("in_progress") << "in_progress" << "Running";
        QTest::newRow("active") << "active" << "Running";
        QTest::newRow("running") << "running" << "Running";
        QTest::newRow("paused in capitals") << "PAUSED" << "Paused";
        QTest::newRow("pausing") << "pausing" << "Pausing";
        QTest::newRow("reached") << "reached" << "Reached";
        QTest::newRow("completed") << "completed" << "Completed";
        QTest::newRow("stopped") << "stopped" << "Stopped";
        QTest::newRow("cancelled") << "cancelled" << "Cancelled";
        // Both spellings of the code lead to the one spelling that is shown.
        QTest::newRow("canceled") << "canceled" << "Cancelled";
        QTest::newRow("failed") << "Failed" << "Failed";
        QTest::newRow("archived") << "archived" << "Archived";
        QTest::newRow("draft") << "draft" << "Draft";
        // An unknown status is still shown: underscores become blanks and each word gets a
        // capital, so on_hold gives On Hold.
        QTest::newRow("unknown: its words capitalised") << "on_hold" << "On Hold";
        // The rest of each word is lower-cased as well, so WAITING_OWNER does not stay in
        // capitals.
        QTest::newRow("unknown in capitals") << "WAITING_OWNER" << "Waiting Owner";
        // The leading blank keeps this from being the code paused. It is handled as an unknown
        // status, and the blank survives in front of the capitalised word.
        QTest::newRow("not trimmed") << " paused" << " Paused";
        QTest::newRow("empty") << "" << "";
    }
    void statusLabel()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QCOMPARE_TEXT(GoalCopy::statusLabel(status), label);
    }

    void phase_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("active");
        // The label and the active flag are expected separately, because phases with the same
        // words can differ in whether work is under way.
        QTest::newRow("queued") << "queued" << "Checking progress" << true;
        QTest::newRow("preflight") << "preflight" << "Checking progress" << true;
        QTest::newRow("measuring") << "measuring" << "Checking progress" << true;
        // Shows the same words as verifying but does not count as active, so the flag cannot be
        // worked out from the label.
        QTest::newRow("validating") << "validating" << "Checking progress" << false;
        QTest::newRow("verifying") << "verifying" << "Checking progress" << true;
        // Blanks are trimmed and case is ignored before the lookup, so this text is found as
        // planning.
        QTest::newRow("planning, blanks around, capital P") << " Planning " << "Planning" << true;
        QTest::newRow("acting") << "acting" << "Working" << true;
        QTest::newRow("running: working, not under way") << "running" << "Working" << false;
        QTest::newRow("finalizing after a tab") << "\tfinalizing" << "Wrapping up" << true;
        QTest::newRow("done") << "DONE" << "Wrapping up" << false;
        QTest::newRow("completed") << "completed" << "Wrapping up" << false;
        // Trimming covers blanks and tabs but not line breaks. The text stays planning with a line
        // feed, matches no phase and gives an empty label that is not active.
        QTest::newRow("a line break is not trimmed") << "planning\n" << "" << false;
        QTest::newRow("unknown") << "executing" << "" << false;
        // An absent phase behaves like an unknown one: no words and not active.
        QTest::newRow("absent") << none << "" << false;
    }
    void phase()
    {
        QFETCH(QString, phase);
        QFETCH(QString, label);
        QFETCH(bool, active);
        // Both functions get the same code, so a change to trimming or case in just one of them
        // makes a row fail.
        QCOMPARE_TEXT(GoalCopy::phaseLabel(code(phase)), label);
        QCOMPARE(GoalCopy::phaseActive(code(phase)), active);
    }

    void pauseLabel_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("label");
        const QString service = Config::serviceName;
        // Case is ignored for pause reasons, so USER is found as user.
        QTest::newRow("user in capitals") << "USER" << "Paused by you";
        QTest::newRow("budget") << "budget" << "The spend ceiling was reached";
        QTest::newRow("cycle_limit") << "cycle_limit"
                                     << "The goal ran out of cycles, not money \u2014 raise the cycle limit to continue.";
        QTest::newRow("wallet_empty") << "wallet_empty" << "The wallet is out of funds";
        QTest::newRow("low_confidence") << "low_confidence" << "The measurement was not reliable enough";
        // Neighbouring literals are joined into one text without anything between them, so the
        // blank at the end of the first part is needed to keep "to" and "measure" apart.
        QTest::newRow("measurement_required")
            << "measurement_required"
            << "Could not read the goal's own number \u2014 no source reports it, or the reading failed. Resume to "
               "measure again.";
        // The same sentence is expected as the hint for activate_agent in doorHint_data(). If the
        // wording changes, both rows have to change.
        QTest::newRow("agent_inactive") << "agent_inactive"
                                        << "This employee is paused \u2014 turn them back on, then the goal continues.";
        QTest::newRow("brain_model_unavailable") << "brain_model_unavailable" << "The agent's AI model is unavailable.";
        QTest::newRow("transient_network") << "transient_network"
                                           << "Temporary network issue. The goal will retry on its own.";
        QTest::newRow("viability_blocked") << "viability_blocked" << "Blocked: the result has nowhere to land.";
        QTest::newRow("contacts_import_required") << "contacts_import_required" << "Import a contact list, then Resume.";
        QTest::newRow("no_new_recipients")
            << "no_new_recipients"
            << "Everyone in the list has already been contacted \u2014 widen the segment or add contacts.";
        QTest::newRow("contacts_all_known")
            << "contacts_all_known"
            << "Everyone found this round is already in your CRM \u2014 Resume to look somewhere else, or reword the goal "
               "to point at a different source.";
        QTest::newRow("send_window_closed")
            << "send_window_closed"
            << "Client email for this market only goes out during its business hours \u2014 the goal continues by itself "
               "when the window opens.";
        QTest::newRow("payment_awaited") << "payment_awaited" << "Checkout sent \u2014 waiting for the customer to pay";
        QTest::newRow("external_effect_unproven") << "external_effect_unproven"
                                                  << "An external action was promised but never confirmed";
        QTest::newRow("execution_error") << "execution_error" << "A run failed";
        QTest::newRow("run_interrupted") << "run_interrupted"
                                         << "The run stopped during a restart \u2014 we will continue it";
        QTest::newRow("action_state_unknown") << "action_state_unknown" << "The outcome of an action is unknown";
        QTest::newRow("output_unverified") << "output_unverified" << "The delivered result could not be verified";
        QTest::newRow("action_unverified") << "action_unverified" << "The action was not confirmed";
        QTest::newRow("access_required") << "access_required" << "Account sign-in is required";
        QTest::newRow("manual_measurement_required") << "manual_measurement_required" << "Waiting for your number";
        QTest::newRow("payments_sync_pending") << "payments_sync_pending" << "Waiting for your payment account sync";
        QTest::newRow("preflight_unavailable")
            << "preflight_unavailable"
            << "This goal could not be prepared to run: something it needs is not available here.";
        // The + binds more tightly than <<, so the name and the rest of the sentence are joined
        // before they go into the column. The rest begins with a blank because the name brings
        // none.
        QTest::newRow("capability_missing")
            << "capability_missing" << service + QStringLiteral(" cannot do what this goal asks. Resume will not help \u2014 reword the goal.");
        QTest::newRow("migration_hold") << "migration_hold" << "Waiting for an update";
        QTest::newRow("review_expired") << "review_expired" << "The review window expired";
        QTest::newRow("revision_required") << "revision_required" << "Revisions were requested";
        QTest::newRow("waiting_for_previous_confirmation") << "waiting_for_previous_confirmation"
                                                           << "Waiting for the previous stage";
        QTest::newRow("parent_paused") << "parent_paused" << "Its parent goal is paused";
        QTest::newRow("executor_left_project")
            << "executor_left_project"
            << "This employee left the project. Add them back or give the goal another participant, then Resume.";
        QTest::newRow("owner_halt") << "owner_halt"
                                    << "Work is stopped from the menu \u2014 turn it back on, then the goal continues.";
        QTest::newRow("goal_stalled")
            << "goal_stalled"
            << "Not moving for days \u2014 the platform cannot change that. Close it, reword the work, or unblock the "
               "stopped subgoals, then Resume.";
        QTest::newRow("project_no_executor") << "project_no_executor" << "Nobody in the project can take this work yet";
        // Pause reasons ignore case but keep blanks, unlike phases: a leading blank is enough to
        // make user unknown.
        QTest::newRow("lower-cased, not trimmed") << " user" << "";
        // An unknown pause reason gives an empty text, whereas an unknown status gives its own
        // words.
        QTest::newRow("unknown") << "access_blocked" << "";
        QTest::newRow("absent") << none << "";
    }
    void pauseLabel()
    {
        QFETCH(QString, reason);
        QFETCH(QString, label);
        QCOMPARE_TEXT(GoalCopy::pauseLabel(code(reason)), label);
    }

    // The brand in the texts is the service's one name.
    void serviceName()
    {
        // The rows for capability_missing and goal_cannot_continue build their expected text from
        // Config::serviceName and would follow a new name without failing. Here the name is
        // written out, so changing it has to be done in this test too.
        QCOMPARE(Config::serviceName, QStringLiteral("Varnel"));
        QVERIFY(GoalCopy::pauseLabel(QStringLiteral("capability_missing")).startsWith(QLatin1String("Varnel cannot ")));
        QVERIFY(GoalCopy::resumeErrorText(QStringLiteral("goal_cannot_continue"), {}).startsWith(QLatin1String("Varnel cannot ")));
    }

    void doorControl_data()
    {
        QTest::addColumn<QString>("door");
        QTest::addColumn<QString>("ownerKind");
        // The column is an int so that -1 can mean no button. This needs the values of DoorControl
        // to be zero or more, because doorControl() takes control >= 0 to mean that a button is
        // expected.
        QTest::addColumn<int>("control"); // -1: none
        QTest::addColumn<QString>("label");
        QTest::newRow("raise_budget") << "raise_budget" << "agent" << int(DoorControl::raiseBudget) << "Raise the ceiling";
        QTest::newRow("add_funds") << "add_funds" << "project" << int(DoorControl::addFunds) << "Top up balance";
        QTest::newRow("confirm_access") << "confirm_access" << "project" << int(DoorControl::confirmAccess)
                                        << "I signed in \u2014 continue";
        QTest::newRow("confirm_effect") << "confirm_effect" << "team" << int(DoorControl::confirmEffect)
                                        << "It was done \u2014 continue";
        QTest::newRow("record_measurement") << "record_measurement" << "" << int(DoorControl::recordMeasurement)
                                            << "Record the value";
        // For an agent, a team or an empty owner kind this door opens the employee; when the owner
        // is the project there is no button.
        QTest::newRow("activate_agent of an employee") << "activate_agent" << "agent" << int(DoorControl::openEmployee)
                                                       << "Open the employee";
        QTest::newRow("activate_agent of a team") << "activate_agent" << "team" << int(DoorControl::openEmployee)
                                                  << "Open the employee";
        QTest::newRow("activate_agent without an owner") << "activate_agent" << "" << int(DoorControl::openEmployee)
                                                         << "Open the employee";
        QTest::newRow("activate_agent of the project") << "activate_agent" << "project" << -1 << "";
        QTest::newRow("fix_brain_model of the project") << "fix_brain_model" << "project" << -1 << "";
        // The owner kind is compared exactly. Project with a capital is not project, so the button
        // is given, while the row before it gives none.
        QTest::newRow("fix_brain_model of an owner kind Project") << "fix_brain_model" << "Project"
                                                                  << int(DoorControl::openEmployee) << "Open the employee";
        // The door code is compared exactly too, so a capital letter makes it unknown and leaves
        // no button.
        QTest::newRow("Raise_budget is not raise_budget") << "Raise_budget" << "agent" << -1 << "";
        // Doors that give no button, teleport being a code that is not known at all. No button
        // does not mean no words: wait and review, for example, still have a hint in
        // doorHint_data().
        for (const char* door : {"none", "resume", "resume_parent", "import_contacts", "connect_setup", "staff", "review",
                                 "wait", "stop_only", "teleport"})
            QTest::newRow(door) << door << "agent" << -1 << "";
    }
    void doorControl()
    {
        QFETCH(QString, door);
        QFETCH(QString, ownerKind);
        QFETCH(int, control);
        QFETCH(QString, label);
        const std::optional<DoorButton> button = GoalCopy::doorControl(door, ownerKind);
        // Checked first, because a failing QCOMPARE returns at once. After it, a missing button
        // can only be an expected one, and rows with -1 end here without looking at their empty
        // label.
        QCOMPARE(button.has_value(), control >= 0);
        if (button) {
            // Both sides are ints, since the table stores the enum value that way.
            QCOMPARE(int(button->control), control);
            QCOMPARE_TEXT(button->label, label);
        }
    }

    void doorHint_data()
    {
        QTest::addColumn<QString>("door");
        // Whether resuming would carry out the external action again. In these rows it changes the
        // hint for resume alone: add_funds and none are given true and show nothing about
        // repeating.
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<QString>("hint");
        // Resume has a hint only when the action repeats. The row after this one has the same door
        // with false and expects an empty text.
        QTest::newRow("resume, repeating the action")
            << "resume" << true << "Resuming repeats the external action \u2014 the same message goes out again.";
        QTest::newRow("resume") << "resume" << false << "";
        QTest::newRow("resume_parent") << "resume_parent" << false
                                       << "This work sleeps under its parent goal \u2014 resume the parent and it wakes with it.";
        QTest::newRow("raise_budget") << "raise_budget" << false
                                      << "Spending never goes down \u2014 resuming alone would stop it again.";
        QTest::newRow("add_funds") << "add_funds" << true << "The wallet is empty \u2014 no goal can run until it is topped up.";
        QTest::newRow("confirm_access") << "confirm_access" << false
                                        << "The sign-in wall does not clear itself \u2014 a new run would hit it again.";
        QTest::newRow("confirm_effect") << "confirm_effect" << false
                                        << "Confirm the action actually happened outside \u2014 a new run would repeat it.";
        QTest::newRow("record_measurement") << "record_measurement" << false
                                            << "Record the current value \u2014 the goal cannot move without it.";
        QTest::newRow("import_contacts")
            << "import_contacts" << false
            << "There is nobody new to write to \u2014 add contacts and the goal picks up by itself.";
        QTest::newRow("connect_setup") << "connect_setup" << false
                                       << "The result has nowhere to land yet \u2014 connect it and the goal resumes by itself.";
        QTest::newRow("activate_agent") << "activate_agent" << false
                                        << "This employee is paused \u2014 turn them back on, then the goal continues.";
        QTest::newRow("fix_brain_model") << "fix_brain_model" << false
                                         << "This employee\u2019s model is not answering \u2014 change it in their settings.";
        QTest::newRow("staff") << "staff" << false << "Nobody is assigned to this work yet.";
        QTest::newRow("review") << "review" << false << "The result is waiting for your decision.";
        QTest::newRow("wait") << "wait" << false << "Nothing to do here \u2014 this clears on its own.";
        QTest::newRow("stop_only") << "stop_only" << false << "This cannot continue as written \u2014 stop it or reword the goal.";
        QTest::newRow("none") << "none" << true << "";
        // Door hints are compared exactly, as the doors are in doorControl(), and an unknown door
        // has no hint.
        QTest::newRow("Wait is not wait") << "Wait" << false << "";
        QTest::newRow("unknown") << "teleport" << false << "";
    }
    void doorHint()
    {
        QFETCH(QString, door);
        QFETCH(bool, repeats);
        QFETCH(QString, hint);
        QCOMPARE_TEXT(GoalCopy::doorHint(door, repeats), hint);
    }

    void resumeErrorText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("text");
        const QString asked = QStringLiteral("The service said no.");
        QTest::newRow("goal_ceiling_not_raised")
            << "goal_ceiling_not_raised" << asked
            << "This goal is at its ceiling. Raise the limit and it continues where it stopped.";
        QTest::newRow("goal_parent_paused") << "goal_parent_paused" << asked
                                            << "Its parent goal is paused \u2014 resume the parent and this work wakes with it.";
        QTest::newRow("goal_cannot_continue") << "goal_cannot_continue" << asked
                                              << Config::serviceName + QStringLiteral(" cannot do what this goal asks. Reword it or stop it.");
        // With an empty fallback the known code still gives its own sentence, so the lookup does
        // not depend on the fallback.
        QTest::newRow("goal_waits_payment")
            << "goal_waits_payment" << QString()
            << "The checkout is out. Payment is confirmed by the provider, not by another run.";
        QTest::newRow("goal_waits_system") << "goal_waits_system" << asked
                                           << "This one clears on its own \u2014 nothing for you to do here.";
        QTest::newRow("previous_subgoal_not_confirmed")
            << "previous_subgoal_not_confirmed" << asked
            << "The previous step is still running. This one starts when that finishes.";
        QTest::newRow("goal_not_ready") << "goal_not_ready" << asked
                                        << "This goal is not ready to run yet \u2014 fix what it is missing first.";
        QTest::newRow("goal_still_pausing") << "goal_still_pausing" << asked
                                            << "The current run is still finishing. Try again in a moment.";
        QTest::newRow("goal_not_paused") << "goal_not_paused" << asked << "This goal is not paused.";
        // A code without words of its own shows the fallback unchanged.
        QTest::newRow("unknown: the fallback") << "goal_on_fire" << asked << asked;
        // With neither a known code nor a fallback, a fixed sentence is shown, so the owner does
        // not get an empty error.
        QTest::newRow("unknown without a fallback") << "goal_on_fire" << QString() << "Could not resume this goal.";
        // The capitals make this code unknown, unlike a status or a pause reason. With no fallback
        // it ends at the fixed sentence.
        QTest::newRow("compared exactly") << "GOAL_NOT_PAUSED" << QString() << "Could not resume this goal.";
        // Resuming and revising have separate tables, although their codes look alike. A code
        // known to reviseErrorText() is unknown here.
        QTest::newRow("a revision code is not a resume code") << "revision_note_required" << QString()
                                                              << "Could not resume this goal.";
    }
    void resumeErrorText()
    {
        QFETCH(QString, code);
        QFETCH(QString, fallback);
        QFETCH(QString, text);
        QCOMPARE_TEXT(GoalCopy::resumeErrorText(code, fallback), text);
    }

    void reviseErrorText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("text");
        const QString asked = QStringLiteral("The service said no.");
        QTest::newRow("revision_note_required") << "revision_note_required" << asked << "Describe what should be different.";
        // This code and goal_already_terminal mean the same to the owner and share one sentence.
        QTest::newRow("goal_terminal") << "goal_terminal" << asked
                                       << "This goal has already finished \u2014 a note cannot reopen it.";
        QTest::newRow("goal_already_terminal") << "goal_already_terminal" << QString()
                                               << "This goal has already finished \u2014 a note cannot reopen it.";
        QTest::newRow("goal_not_revisable") << "goal_not_revisable" << asked
                                            << "There is nothing to revise on this goal right now.";
        // The same separation seen from the other side: goal_not_paused has words for resuming,
        // but for revising it is unknown and the fallback is shown.
        QTest::newRow("unknown: the fallback") << "goal_not_paused" << asked << asked;
        // An empty code counts as unknown, and the last sentence is the one for notes, not the one
        // for resuming.
        QTest::newRow("unknown without a fallback") << "" << QString() << "Could not save your note.";
    }
    void reviseErrorText()
    {
        QFETCH(QString, code);
        QFETCH(QString, fallback);
        QFETCH(QString, text);
        QCOMPARE_TEXT(GoalCopy::reviseErrorText(code, fallback), text);
    }

    void effectLabel_data()
    {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("label");
        QTest::newRow("caused") << "caused" << "Confirmed: our work moved this";
        QTest::newRow("correlated") << "correlated" << "Moved, but not provably by us";
        QTest::newRow("no_effect") << "no_effect" << "No measurable change yet";
        QTest::newRow("no_action") << "no_action" << "Nothing went out yet";
        // Verdicts are compared exactly, and one that is not known gives an empty text, not its
        // own words.
        QTest::newRow("compared exactly") << "Caused" << "";
        QTest::newRow("unknown") << "unclear" << "";
    }
    void effectLabel()
    {
        QFETCH(QString, verdict);
        QFETCH(QString, label);
        QCOMPARE_TEXT(GoalCopy::effectLabel(verdict), label);
    }

    // The two number sentences write the goal's own values: whole ones as plain digits,
    // others with two decimals rounded as "%.2f" rounds, absent ones as an em dash.
    void outcomeReason_data()
    {
        QTest::addColumn<QString>("reason");
        // The column is a plain double, so NaN marks a missing value; outcomeReason() turns it
        // into std::nullopt before the goal is built.
        QTest::addColumn<double>("current"); // NaN: absent
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("text");
        const double absent = std::numeric_limits<double>::quiet_NaN();
        // Current and target are filled in but do not appear, since this reason has a sentence
        // without numbers.
        QTest::newRow("no_result") << "no_result" << 1.0 << 2.0
                                   << "Because nothing was delivered: no file, no report, no confirmed action.";
        QTest::newRow("all_work_failed") << "all_work_failed" << absent << absent
                                         << "Because every piece of work closed without success.";
        QTest::newRow("metric_short, whole numbers") << "metric_short" << 42.0 << 100.0
                                                     << "Because the number stopped at 42 of 100.";
        // 41.5 is not whole and gets two decimals, 41.50. The absent target becomes a dash, and
        // the sentence is still shown.
        QTest::newRow("metric_short, a fraction and no target") << "metric_short" << 41.5 << absent
                                                                << "Because the number stopped at 41.50 of \u2014.";
        QTest::newRow("metric_target_met, rounded") << "metric_target_met" << 3.14159 << 0.5
                                                    << "Because the number reached 3.14 of 0.50.";
        // 0.125 lies exactly between 0.12 and 0.13 and goes to the even digit, 0.12. 2.675 has no
        // exact double; the nearest one is slightly smaller, so it gives 2.67 and not 2.68.
        QTest::newRow("a tie rounds as printf rounds") << "metric_target_met" << 0.125 << 2.675
                                                       << "Because the number reached 0.12 of 2.67.";
        QTest::newRow("negative and large whole numbers, no grouping")
            << "metric_short" << -7.0 << 12345678.0 << "Because the number stopped at -7 of 12345678.";
        // 1e20 is above the largest 64-bit integer, about 9.2e18, so writing whole numbers by way
        // of such an integer would go wrong here. The target 0 is a real value and is shown as 0,
        // not as a dash.
        QTest::newRow("a whole number past 64 bits") << "metric_short" << 1e20 << 0.0
                                                     << "Because the number stopped at 100000000000000000000 of 0.";
        QTest::newRow("neither value") << "metric_target_met" << absent << absent
                                       << "Because the number reached \u2014 of \u2014.";
        QTest::newRow("owner_accepted") << "owner_accepted" << 1.0 << 1.0 << "Because you accepted the result.";
        QTest::newRow("accepted_by_silence")
            << "accepted_by_silence" << 1.0 << 1.0
            << "Because the review window closed without an answer, so the result was counted as accepted.";
        QTest::newRow("result_delivered") << "result_delivered" << 1.0 << 1.0 << "Because the work was delivered.";
        QTest::newRow("owner_stopped") << "owner_stopped" << 1.0 << 1.0 << "Because you stopped this goal.";
        QTest::newRow("still_running") << "still_running" << 1.0 << 1.0 << "The goal is still running.";
        // An unknown reason is shown by its own words, as an unknown status is; the two values are
        // left out.
        QTest::newRow("unknown: its words capitalised") << "budget_spent" << 1.0 << 1.0 << "Budget Spent";
        // The capitals keep this from being metric_short, so the sentence with the numbers is not
        // used and the words of the code are shown.
        QTest::newRow("compared exactly") << "Metric_Short" << 42.0 << 100.0 << "Metric Short";
    }
    void outcomeReason()
    {
        QFETCH(QString, reason);
        QFETCH(double, current);
        QFETCH(double, target);
        QFETCH(QString, text);
        // The two arms have different types, and the conditional converts std::nullopt to
        // std::optional<double>, which becomes the return type. std::isnan is needed because NaN
        // is not equal even to itself, so == could not find the marker.
        const auto value = [](double v) { return std::isnan(v) ? std::nullopt : std::optional<double>(v); };
        GoalOutcome ended;
        // The verdict is the same for all rows, so the differences between the sentences come from
        // the reason and the goal's values.
        ended.verdict = QStringLiteral("short");
        ended.reason = reason;
        QCOMPARE_TEXT(GoalCopy::outcomeReason(ended, goalAt(value(current), value(target))), text);
    }

    void outcomeFacts_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("lines");
        // The JSON names the gaps first, yet the proof lines come first in the result. The effect
        // has no count and is written with 0, and monthly_close gives no line even though it has a
        // count.
        QTest::newRow("proof first, in order, then gaps; other kinds give nothing")
            << R"({"verdict":"achieved","reason":"x","gaps":[{"kind":"metric_missing"}],
                   "proof":[{"kind":"deliverable","count":3},{"kind":"effect"},{"kind":"monthly_close","count":9}]})"
            << QStringList{"3 delivered", "0 confirmed actions", "never measured"};
        // 9007199254740993 is 2 to the power 53 plus 1, which a double cannot hold; read that way
        // it would end in 992. Counts are written as they come, -1 included, and the two
        // work_failed gaps stay separate lines in their own places.
        QTest::newRow("every kind")
            << R"({"verdict":"short","reason":"x",
                   "proof":[{"kind":"metric_move"},{"kind":"owner_accepted"},{"kind":"effect","count":9007199254740993}],
                   "gaps":[{"kind":"work_failed","count":2},{"kind":"work_dead","count":-1},{"kind":"metric_short"},{"kind":"work_failed"}]})"
            << QStringList{"the number moved", "accepted by you", "9007199254740993 confirmed actions",
                           "2 closed without success", "-1 stuck for good", "number short of the target",
                           "0 closed without success"};
        // Proof and gaps have separate sets of kinds. Each entry here would give a line in the
        // other list, but gives none where it stands.
        QTest::newRow("a gap kind among the proof gives nothing")
            << R"({"verdict":"x","reason":"x","proof":[{"kind":"work_failed","count":1}],"gaps":[{"kind":"deliverable","count":1}]})"
            << QStringList();
        QTest::newRow("kinds compared exactly") << R"({"verdict":"x","reason":"x","proof":[{"kind":"Deliverable","count":1}]})"
                                                << QStringList();
        // Missing lists read as empty ones, so the outcome can still be decoded and has no facts.
        QTest::newRow("neither list") << R"({"verdict":"x","reason":"x"})" << QStringList();
    }
    void outcomeFacts()
    {
        QFETCH(QString, outcome);
        QFETCH(QStringList, lines);
        // QFETCH has declared a local variable named outcome, which hides the function; the
        // leading :: reaches the function that reads the fixture.
        QCOMPARE(GoalCopy::outcomeFacts(::outcome(outcome)), lines);
    }
};

QTEST_GUILESS_MAIN(TestGoalCopy)
#include "tst_GoalCopy.moc"
