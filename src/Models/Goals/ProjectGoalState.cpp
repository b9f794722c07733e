/*
 * Answers what state a goal is in, whether it waits for its owner and what is holding it up. The
 * button, the hint and the wall line all start from the same effective door, so they describe the
 * same obstacle. Statuses are lowercased before comparing, while doors compare exactly.
 */
#include "Models/Goals/ProjectGoalState.h"

namespace ProjectGoalState {

bool isEnded(const QString& status)
{
    const QString s = status.toLower();
    return s == QLatin1String("reached") || s == QLatin1String("completed") || s == QLatin1String("stopped")
        || s == QLatin1String("cancelled") || s == QLatin1String("canceled") || s == QLatin1String("failed");
}

// Wider than isEnded by "archived" alone.
bool isTerminal(const QString& status)
{
    return isEnded(status) || status.toLower() == QLatin1String("archived");
}

bool needsOwner(const ProjectGoal& goal, const QDateTime& now)
{
    return goal.needsReview(now) || goal.ownerDecision || (goal.operational && goal.operational->attention.required);
}

QString effectiveDoor(const ProjectGoal& goal)
{
    // A present `unblock` decides the door by itself, even for a paused goal; the status is only
    // the fallback.
    if (goal.unblock)
        return goal.unblock->door;
    return goal.status.toLower() == QLatin1String("paused") ? QStringLiteral("resume") : QStringLiteral("none");
}

std::optional<GoalCopy::DoorButton> doorControl(const ProjectGoal& goal)
{
    return GoalCopy::doorControl(effectiveDoor(goal), goal.owner ? goal.owner->kind : QString());
}

QString doorHint(const ProjectGoal& goal)
{
    // The && keeps the flag from being read when there is no `unblock`.
    return GoalCopy::doorHint(effectiveDoor(goal), goal.unblock && goal.unblock->resumeRepeatsAction);
}

std::optional<QString> wallLine(const ProjectGoal& goal)
{
    // The first text that applies wins: the pause label, then the unblock code, then the stop
    // reason.
    const QString paused = GoalCopy::pauseLabel(goal.pauseReason);
    if (!paused.isEmpty())
        return paused;
    const QString door = effectiveDoor(goal);
    if (door != QLatin1String("none") && door != QLatin1String("review") && goal.unblock
        && !goal.unblock->code.isEmpty())
        return GoalCopy::codeWords(goal.unblock->code);
    // The replacement runs on a copy, as the goal is const: "no_budget" becomes "Stopped: no
    // budget".
    if (isTerminal(goal.status) && goal.stopReason && !goal.stopReason->isEmpty())
        return QStringLiteral("Stopped: ") + QString(*goal.stopReason).replace(QLatin1Char('_'), QLatin1Char(' '));
    return std::nullopt;
}

std::optional<GoalReviewItem> reviewItem(const ProjectGoal& goal, const QDateTime& now)
{
    // Both tests are needed: the fields below dereference `pendingReview`.
    if (!goal.needsReview(now) || !goal.pendingReview)
        return std::nullopt;
    GoalReviewItem item;
    item.goalId = goal.id;
    item.runId = goal.pendingReview->runId;
    // A goal without a version yields 0, which cannot be told from a real version 0 afterwards.
    item.version = goal.version.value_or(0);
    item.objective = goal.objective.isEmpty() ? QStringLiteral("this goal") : goal.objective;
    item.definitionOfDone = goal.definitionOfDone.value_or(QString()).trimmed();
    item.reviewDeadline = goal.pendingReview->reviewDeadline;
    item.onExpiry = goal.pendingReview->onExpiry;
    return item;
}

} // namespace ProjectGoalState
