#pragma once

#include "Models/Goals/GoalCopy.h"
#include "Models/Goals/GoalReviewItem.h"
#include "Models/Goals/ProjectGoal.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the goals tab reads from one goal: whether it has ended, whether it waits for the
// owner, the one way out of its block (its door) and the control that opens it, the line
// of the wall it stopped at, and the run it asks the owner to review. Pure functions over
// the record; statuses compare lower-cased, every other code exactly as sent.
namespace ProjectGoalState {

// "reached", "completed", "stopped", "cancelled", "canceled", "failed" and "archived".
bool isTerminal(const QString& status);
// The terminal statuses without "archived": the work is over and a note orders a follow-up.
bool isEnded(const QString& status);

// A result waits for review with its window open, the goal puts a question to the owner
// (answered or not), or its running work flags that it needs the owner.
bool needsOwner(const ProjectGoal& goal, const QDateTime& now = QDateTime::currentDateTimeUtc());

// The unblock record's door; without one "resume" for a paused goal, else "none".
QString effectiveDoor(const ProjectGoal& goal);
// The control of the effective door for the owner's kind (empty without an owner).
std::optional<GoalCopy::DoorButton> doorControl(const ProjectGoal& goal);
// The sentence under the wall line: the door's hint, with the repeats-the-action flag of
// the unblock record (false without one).
QString doorHint(const ProjectGoal& goal);

// What stands in the way, first rule that gives a text: the pause reason's label; the
// unblock code in words, unless the door is "none" or "review"; "Stopped: " and the stop
// reason with blanks for underscores, for a terminal goal. Absent otherwise.
std::optional<QString> wallLine(const ProjectGoal& goal);

// The run waiting for the owner's decision, while needsReview holds: version 0 without
// one, "this goal" for an empty objective, the definition of done trimmed.
std::optional<GoalReviewItem> reviewItem(const ProjectGoal& goal,
                                         const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace ProjectGoalState
