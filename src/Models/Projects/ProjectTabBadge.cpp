#include "Models/Projects/ProjectTabBadge.h"

#include <algorithm>

namespace ProjectTabBadge {

qint64 tasksWaiting(const QList<ProjectTask>& tasks)
{
    return std::count_if(tasks.cbegin(), tasks.cend(), [](const ProjectTask& task) {
        if (task.status == QLatin1String("failed"))
            return true;
        return task.assigneeKind == QLatin1String("none") && task.status != QLatin1String("done")
            && task.status != QLatin1String("cancelled");
    });
}

qint64 goalsWaiting(const QList<ProjectGoal>& goals, const std::optional<ProjectGoalsSummary>& summary,
                    const QDateTime& now)
{
    if (summary && summary->attentionRequired)
        return std::max<qint64>(0, *summary->attentionRequired);
    return std::count_if(goals.cbegin(), goals.cend(), [&now](const ProjectGoal& goal) { return goal.needsReview(now); });
}

qint64 count(ProjectTab tab, const QList<ProjectTask>& tasks, const QList<ProjectGoal>& goals,
             const std::optional<ProjectGoalsSummary>& summary, const QDateTime& now)
{
    return countWith(tab, tab == ProjectTab::Tasks ? tasksWaiting(tasks) : 0, goals, summary, now);
}

qint64 countWith(ProjectTab tab, qint64 waitingTasks, const QList<ProjectGoal>& goals,
                 const std::optional<ProjectGoalsSummary>& summary, const QDateTime& now)
{
    switch (tab) {
    case ProjectTab::Tasks:
        return waitingTasks;
    case ProjectTab::Goals:
        return goalsWaiting(goals, summary, now);
    default:
        return 0;
    }
}

} // namespace ProjectTabBadge
