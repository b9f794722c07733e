#pragma once

#include "Models/Projects/ProjectTask.h"
#include "ViewModels/Foundation/KeyedListChange.h"

#include <QList>
#include <QtGlobal>

// What the project's header, overview and tab bar count of its board, kept with the board: a
// board read again recounts only the cards it replaced in their places (KeyedListChange);
// one whose cards came, went or moved is counted whole. Each count is the one its Models
// function defines (ProjectDashboardSummary, ProjectTabBadge, ProjectAttention).
struct ProjectTaskCounts {
    // Neither "done" nor "cancelled".
    qint64 open = 0;
    // What the Tasks tab's badge counts: failed, or open and nobody's.
    qint64 waiting = 0;
    // "backlog" and nobody's.
    qint64 unassignedBacklog = 0;

    static ProjectTaskCounts of(const QList<ProjectTask>& tasks);
    // From the counts of `held` to those of `fresh`, as `change` (between the two) says; called
    // before `held` takes the change.
    void follow(const QList<ProjectTask>& held, const QList<ProjectTask>& fresh, const KeyedListChange& change);

    bool operator==(const ProjectTaskCounts&) const = default;
};
