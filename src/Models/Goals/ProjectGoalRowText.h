#pragma once

#include "Models/Goals/GoalOutcome.h"
#include "Models/Goals/GoalTone.h"
#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalOperational.h"

#include <QString>

#include <optional>

// The texts and tones of a goal card's two top rows: the header (objective, owner, phase,
// subgoal toggle, status pill) and the progress rows (numbers, subgoals, effect, outcome,
// spend). Pure functions over the goal record.
namespace ProjectGoalRowText {

// The objective, or "Untitled goal" when it is empty.
QString objective(const ProjectGoal& goal);
// "person.2.fill" for a team, "folder.fill" for the project, "person.fill" otherwise.
QString ownerSymbol(const ProjectGoal& goal);
// The phase's label while that phase is under way; empty otherwise.
QString activePhase(const ProjectGoal& goal);
// "1 subgoal", "3 subgoals".
QString subgoalCount(qsizetype count);

// The outcome once the goal is settled: present with a reason other than "still_running".
const GoalOutcome* settledOutcome(const ProjectGoal& goal);
// "Goal achieved" / "Goal not achieved" for a settled outcome, else the status label.
QString statusText(const ProjectGoal& goal);
GoalTone statusTone(const ProjectGoal& goal);

// "12 → 50 leads": current and target (0 when absent) rounded to whole numbers, then the
// unit without blanks and tabs at its ends. A value that is not finite shows "—".
QString numberLine(const ProjectGoal& goal);
// "42%" of the progress fraction; absent without one.
std::optional<QString> percent(const ProjectGoal& goal);
// "2 done · 1 running of 5"; "3 subgoals of 3" when no count is above 0.
QString childrenLine(const ProjectGoalOperational::Children& children);
// "◆ 3,000 of ◆ 20,000 · 3 of 30 cycles": money spent in tokens at 2000 to the dollar and
// the cycles used, each against its ceiling; absent without usage or when neither shows.
std::optional<QString> spendLine(const ProjectGoal& goal);

} // namespace ProjectGoalRowText
