#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QString>

#include <optional>

// The buttons under a goal's card, as the goal, the project's archive flag and the goal's
// review state decide them. Statuses compare lower-cased.
//
// - Resume: a live goal of a project that is not archived, when its unblock record says
//   resuming helps ("resume_effective"), or, without one, when it is paused; "Resume
//   (repeats the action)" when resuming repeats what stopped it.
// - Pause: a live goal that is not paused and not waiting for its review.
// - The note button: any goal but an archived one (finished goals too).
// - Stop: a live goal; "Cancel subgoal" for a goal with a parent.
// - Open chat: a goal that has no owner or is not owned by the project.
// In an archived project only "Open chat" remains.
struct ProjectGoalActionRow {
    std::optional<QString> resume;
    bool pause = false;
    bool note = false;
    std::optional<QString> stop;
    bool openChat = false;

    static ProjectGoalActionRow of(const ProjectGoal& goal, bool projectArchived, bool needsReview);
    // "Cancel note" while the goal's form is open, "Order a fix…" for an ended goal, else
    // "Revise…".
    static QString noteLabel(const ProjectGoal& goal, bool formOpen);
    // A subgoal is cancelled at once; a goal without a parent asks first.
    static bool isSubgoal(const ProjectGoal& goal);
    // Stop “<the objective's first 60 characters as a reader counts them>”?
    static QString stopTitle(const ProjectGoal& goal);
    // What stopping takes down with it.
    static QString stopMessage(bool hasSubgoals);

    bool operator==(const ProjectGoalActionRow&) const = default;
};
