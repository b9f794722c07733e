#pragma once

#include "Models/Goals/GoalReviewItem.h"
#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalActionRow.h"

#include <QList>
#include <QString>

#include <optional>

class ProjectGoalsModel;

// Everything one goal card of the goals tab shows, as its goal and the tab's state decide it:
// the goal drawn, which of the cards of its work stand in it, the wall line with its door,
// the question and the review it carries, the row of actions and whether its action runs,
// the open revision form, the one feedback line, and — while the card is open — the state of
// each subgoal's card. A plain value: two equal states draw the same card, so a card whose
// state did not change is left as it is.
struct GoalCardState {
    ProjectGoal goal;
    int depth = 0;
    bool needsOwner = false;
    bool busy = false;
    bool live = false;
    qsizetype subgoalCount = 0;
    bool open = false;
    // "Change the path", under the stage map.
    bool changePath = false;
    std::optional<QString> wallLine;
    QString doorHint;
    std::optional<QString> doorLabel;
    bool workPlan = false;
    bool failures = false;
    bool staffing = false;
    std::optional<GoalReviewItem> review;
    std::optional<QString> reviewError;
    ProjectGoalActionRow actions;
    QString noteLabel;
    bool revising = false;
    std::optional<QString> errorLine;
    std::optional<QString> noticeLine;
    // The cards of the subgoals shown, in order; empty while the card is closed.
    QList<GoalCardState> subgoals;

    // The card of the goal at `index` of the model's goals, at `depth` (0 for a top-level one).
    static GoalCardState of(const ProjectGoalsModel& model, qsizetype index, int depth = 0);

    bool operator==(const GoalCardState&) const = default;
};
