/*
 * Decides which buttons a goal's card offers and words them. The row starts with everything off,
 * and of() switches entries on from the goal's state, the archive flag and the caller's review
 * answer, which it takes as given. The text helpers serve the note button and the question asked
 * before stopping.
 */
#include "Models/Goals/ProjectGoalActionRow.h"

#include "Models/Goals/ProjectGoalState.h"
#include "Models/Text/Graphemes.h"

ProjectGoalActionRow ProjectGoalActionRow::of(const ProjectGoal& goal, bool projectArchived, bool needsReview)
{
    ProjectGoalActionRow row;
    const QString status = goal.status.toLower();
    const bool live = !ProjectGoalState::isTerminal(goal.status);
    const bool paused = status == QLatin1String("paused");
    if (live && !projectArchived) {
        // An unblock record overrides the paused state: a paused goal whose record says resuming
        // does not help gets no Resume. A goal that is not paused can get both Resume and Pause.
        if (goal.unblock ? goal.unblock->resumeEffective : paused)
            row.resume = goal.unblock && goal.unblock->resumeRepeatsAction ? QStringLiteral("Resume (repeats the action)")
                                                                          : QStringLiteral("Resume");
        row.pause = !paused && !needsReview;
        row.stop = isSubgoal(goal) ? QStringLiteral("Cancel subgoal") : QStringLiteral("Stop");
    }
    // Set outside the live branch so that finished goals keep their note button.
    row.note = status != QLatin1String("archived") && !projectArchived;
    row.openChat = !goal.owner || goal.owner->kind != QLatin1String("project");
    return row;
}

QString ProjectGoalActionRow::noteLabel(const ProjectGoal& goal, bool formOpen)
{
    if (formOpen)
        return QStringLiteral("Cancel note");
    return ProjectGoalState::isEnded(goal.status) ? QStringLiteral("Order a fix\u2026") : QStringLiteral("Revise\u2026");
}

bool ProjectGoalActionRow::isSubgoal(const ProjectGoal& goal)
{
    // An empty parent identifier counts as no parent.
    return goal.parentGoalId && !goal.parentGoalId->isEmpty();
}

QString ProjectGoalActionRow::stopTitle(const ProjectGoal& goal)
{
    return QStringLiteral("Stop \u201C") + Graphemes::left(goal.objective, 60) + QStringLiteral("\u201D?");
}

QString ProjectGoalActionRow::stopMessage(bool hasSubgoals)
{
    return hasSubgoals ? QStringLiteral("Stopping takes its subgoals down with it. They will not resume on their own.")
                       : QStringLiteral("Stopping is final for this goal \u2014 it will not resume on its own.");
}
