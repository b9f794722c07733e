#include "Models/Projects/ProjectAttention.h"

#include <algorithm>

ProjectAttention ProjectAttention::of(const QList<ProjectGoal>& goals, const QList<ProjectTask>& tasks,
                                      const QDateTime& now)
{
    return ofCounted(goals, unassignedBacklogCount(tasks), now);
}

ProjectAttention ProjectAttention::ofCounted(const QList<ProjectGoal>& goals, qint64 unassignedBacklog, const QDateTime& now)
{
    ProjectAttention attention;
    for (const ProjectGoal& goal : goals)
        if (goal.needsReview(now))
            attention.goalsToReview.append(goal);
    attention.unassignedBacklog = unassignedBacklog;
    return attention;
}

qint64 ProjectAttention::unassignedBacklogCount(const QList<ProjectTask>& tasks)
{
    return std::count_if(tasks.cbegin(), tasks.cend(), [](const ProjectTask& task) {
        return task.status == QLatin1String("backlog") && task.assigneeKind == QLatin1String("none");
    });
}

QString ProjectAttention::unassignedSentence(qint64 count)
{
    if (count == 1)
        return QStringLiteral("One task has no assignee \u2014 nobody will start it until you choose an owner.");
    return QString::number(count)
        + QStringLiteral(" tasks have no assignee \u2014 nobody will start them until you choose owners.");
}
