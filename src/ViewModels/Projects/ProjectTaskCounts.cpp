/*
 * Counts a board from scratch with of(), or moves existing counts on by the difference that the
 * replaced cards make.
 */
#include "ViewModels/Projects/ProjectTaskCounts.h"

#include "Models/Projects/ProjectAttention.h"
#include "Models/Projects/ProjectDashboardSummary.h"
#include "Models/Projects/ProjectTabBadge.h"

ProjectTaskCounts ProjectTaskCounts::of(const QList<ProjectTask>& tasks)
{
    // Filled by position: reordering the fields would swap counts without a compile error.
    return {ProjectDashboardSummary::openTasksOf(tasks), ProjectTabBadge::tasksWaiting(tasks),
            ProjectAttention::unassignedBacklogCount(tasks)};
}

void ProjectTaskCounts::follow(const QList<ProjectTask>& held, const QList<ProjectTask>& fresh,
                               const KeyedListChange& change)
{
    if (change.whole) {
        *this = of(fresh);
        return;
    }
    for (const qsizetype row : change.rows) {
        // Each row is counted alone, before and after: a failed card now done gives open -1 and
        // waiting -1.
        const ProjectTaskCounts was = of({held.at(row)});
        const ProjectTaskCounts now = of({fresh.at(row)});
        open += now.open - was.open;
        waiting += now.waiting - was.waiting;
        unassignedBacklog += now.unassignedBacklog - was.unassignedBacklog;
    }
}
