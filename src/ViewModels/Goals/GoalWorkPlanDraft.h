#pragma once

#include "Models/Goals/GoalWorkPlan.h"

#include <QString>
#include <QStringList>

#include <optional>

// The answer to a goal's plan of work that is on its way.
enum class GoalWorkPlanAction { None, Accept, Dismiss, LetThemDecide };

// What the owner left in a goal's work plan card: their wording of each step with the plan
// it was typed over (a plan read again keeps it; another plan starts from its own wording),
// the send-back form with its note, the answer on its way, and the failure of the last
// answer, which a card made after it ended shows too.
struct GoalWorkPlanDraft {
    std::optional<GoalWorkPlan> plan;
    QStringList edits;
    bool dismissOpen = false;
    QString feedback;
    GoalWorkPlanAction busy = GoalWorkPlanAction::None;
    QString error;
};
