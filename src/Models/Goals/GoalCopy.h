#pragma once

#include "Models/Goals/GoalOutcome.h"
#include "Models/Goals/ProjectGoal.h"

#include <QString>
#include <QStringList>

#include <optional>

// The words the goal screens show for the service's goal codes: a goal's status, phase and
// pause reason, the one way out of a block (its door), the control that opens it and the
// hint under it, the errors of resuming and of a revision note, the measured effect, and
// why a finished goal ended as it did with the facts behind that verdict. The service
// sends only codes; every sentence about them comes from here.
//
// Pure functions over fixed tables, safe from any thread. The status, phase and pause
// tables compare the code lower-cased (the phase also trimmed of blanks and tabs); every
// other table compares it exactly as sent. An empty text means there is nothing to show.
namespace GoalCopy {

// The kind of control that opens a door.
enum class DoorControl { raiseBudget, addFunds, confirmAccess, confirmEffect, recordMeasurement, openEmployee };

// The control offered for a door and its button's label.
struct DoorButton {
    DoorControl control;
    QString label;
    bool operator==(const DoorButton&) const = default;
};

// A code shown as its words: underscores become blanks, each word capitalised
// ("access_required" gives "Access Required").
QString codeWords(const QString& code);

// "Running", "Paused", "Cancelled" …; a status the table lacks reads as its words, each
// capitalised ("on_hold" gives "On Hold").
QString statusLabel(const QString& status);

// What the goal is doing now ("Planning", "Working" …), and whether that work is under
// way (a spinner beside it). Absent, or a phase the table lacks: empty and false.
QString phaseLabel(const std::optional<QString>& phase);
bool phaseActive(const std::optional<QString>& phase);

// Why the goal is paused. Lower-cased but not trimmed: " user" is not "user".
QString pauseLabel(const std::optional<QString>& reason);

// The control for a door: "raise_budget", "add_funds", "confirm_access",
// "confirm_effect", "record_measurement", and "activate_agent" and "fix_brain_model"
// (which open the employee, and so offer nothing when the owner kind is "project").
// Every other door has none; the goal card's own buttons serve it.
std::optional<DoorButton> doorControl(const QString& door, const QString& ownerKind);

// One sentence that explains the door. "resume" has one only when resuming repeats an
// external action.
QString doorHint(const QString& door, bool repeatsAction);

// The text for the error code of a failed resume or revision note; a code the table lacks
// gives `fallback`, or "Could not resume this goal." / "Could not save your note." when
// the fallback is empty.
QString resumeErrorText(const QString& code, const QString& fallback);
QString reviseErrorText(const QString& code, const QString& fallback);

// The measured effect's verdict ("caused", "correlated", "no_effect", "no_action").
QString effectLabel(const QString& verdict);

// Why the goal ended as it did. The two sentences about the number name the goal's
// current value and target: a whole number in plain digits (42, not 42.0), any other with
// two decimals (41.50), an em dash when absent. A reason the table lacks reads as its
// words, each capitalised.
QString outcomeReason(const GoalOutcome& outcome, const ProjectGoal& goal);

// One line per proof item, then one per gap, each list in its order; kinds the table lacks
// give no line. A count is written as a whole number, 0 when absent.
QStringList outcomeFacts(const GoalOutcome& outcome);

} // namespace GoalCopy
