/*
 * Builds the whole value of one goal card in a single read of the tab's model, which it does not
 * change. The model supplies the tab's side, such as what is busy or expanded, while
 * ProjectGoalState and ProjectGoalActionRow turn the goal itself into wording and buttons. An open
 * card calls the same function for each child, so the result is a tree as deep as the cards are
 * open.
 */
#include "ViewModels/Goals/GoalCardState.h"

#include "Models/Goals/ProjectGoalState.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"

#include <algorithm>

GoalCardState GoalCardState::of(const ProjectGoalsModel& model, qsizetype index, int depth)
{
    GoalCardState state;
    state.goal = model.goals().at(index);
    const ProjectGoal& goal = state.goal;
    const QString& id = goal.id;
    const std::span<const qsizetype> children = model.tree().children(index);
    const bool needsReview = model.needsReview(goal);
    const bool ownedByProject = goal.owner && goal.owner->kind == QLatin1String("project");

    state.depth = depth;
    state.needsOwner = model.needsOwner(goal);
    state.busy = model.isBusy(id);
    state.live = !ProjectGoalState::isTerminal(goal.status);
    state.subgoalCount = qsizetype(children.size());
    state.open = model.isExpanded(id);
    // An ended goal offers no new path even with stages left pending; a live one needs at least
    // one pending stage.
    state.changePath = state.live && goal.planOutline
        && std::any_of(goal.planOutline->cbegin(), goal.planOutline->cend(),
                       [](const GoalPlanStage& stage) { return stage.state == u"pending"; });
    state.wallLine = ProjectGoalState::wallLine(goal);
    if (state.wallLine) {
        state.doorHint = ProjectGoalState::doorHint(goal);
        if (const std::optional<GoalCopy::DoorButton> door = ProjectGoalState::doorControl(goal))
            state.doorLabel = door->label;
    }
    state.workPlan = state.live && ownedByProject;
    // Hangs on workPlan: open failures of a goal the project does not own leave this false.
    state.failures = state.workPlan && goal.operational && goal.operational->failures.open > 0;
    state.staffing = state.live && goal.operational && goal.operational->staffingOpen;
    if (needsReview) {
        state.review = ProjectGoalState::reviewItem(goal, model.now());
        if (state.review)
            state.reviewError = model.reviewError(goal);
    }
    state.actions = ProjectGoalActionRow::of(goal, model.isArchived(), needsReview);
    state.revising = model.reviseId() == id;
    if (state.actions.note)
        state.noteLabel = ProjectGoalActionRow::noteLabel(goal, state.revising);
    state.errorLine = model.errorLine(goal);
    state.noticeLine = model.noticeLine(goal);
    // A closed card still counts its children in subgoalCount but builds none of them; opened at
    // depth 0 with two children, it gets two cards at depth 1.
    if (state.open) {
        state.subgoals.reserve(state.subgoalCount);
        for (const qsizetype child : children)
            state.subgoals.append(of(model, child, depth + 1));
    }
    return state;
}
