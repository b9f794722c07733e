#include "Models/Projects/ProjectDashboardSummary.h"

#include "Models/Projects/ProjectAttention.h"
#include "Models/Projects/ProjectTabBadge.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The integer part, kept within the 64-bit range; not-a-number reads as 0.
qint64 wholePart(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double bound = 9.2233720368547748e18; // 2^63
    if (value >= bound)
        return std::numeric_limits<qint64>::max();
    if (value <= -bound)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

} // namespace

ProjectDashboardSummary::ProjectDashboardSummary(const QList<ProjectMember>& members, const QList<ProjectTask>& tasks,
                                                 const QList<ProjectGoal>& goals, const QDateTime& now)
    : ProjectDashboardSummary(members, openTasksOf(tasks), ProjectAttention::unassignedBacklogCount(tasks), goals, now)
{
}

qint64 ProjectDashboardSummary::openTasksOf(const QList<ProjectTask>& tasks)
{
    return std::count_if(tasks.cbegin(), tasks.cend(), [](const ProjectTask& task) {
        return task.status != QLatin1String("done") && task.status != QLatin1String("cancelled");
    });
}

ProjectDashboardSummary::ProjectDashboardSummary(const QList<ProjectMember>& members, qint64 openTasks,
                                                 qint64 unassignedBacklog, const QList<ProjectGoal>& goals,
                                                 const QDateTime& now)
{
    QSet<QString> employees;
    for (const ProjectMember& member : members) {
        if (member.agent)
            employees.insert(member.agent->id);
        if (member.team && !member.stale.value_or(false))
            for (const ProjectMember::TeamRef::Member& person : member.team->members)
                employees.insert(person.id);
    }
    employeeCount = employees.size();
    openTaskCount = openTasks;
    goalCount = goals.size();
    const ProjectAttention attention = ProjectAttention::ofCounted(goals, unassignedBacklog, now);
    attentionCount = attention.goalsToReview.size() + attention.unassignedBacklog;
}

QString ProjectDashboardSummary::goalCountLabel(qint64 goalCount)
{
    return goalCount < 100 ? QString::number(goalCount) : QStringLiteral("100+");
}

QString ProjectDashboardSummary::goalsHeadline(const QList<ProjectGoal>& goals,
                                               const std::optional<ProjectGoalsSummary>& summary, const QDateTime& now)
{
    // The Goals tab's badge counts the same.
    const qint64 needing = ProjectTabBadge::goalsWaiting(goals, summary, now);
    const qint64 total = summary && summary->total ? *summary->total : goals.size();
    QString line = QString::number(total) + QStringLiteral(" goals");
    if (needing >= 1)
        line += QStringLiteral(" \u00B7 ") + QString::number(needing) + QStringLiteral(" need you");
    return line;
}

QString ProjectDashboardSummary::goalProgressText(const ProjectGoal& goal)
{
    if (!goal.target || !(*goal.target > 0))
        return {};
    return QString::number(wholePart(goal.current.value_or(0))) + QStringLiteral(" \u2192 ")
        + QString::number(wholePart(*goal.target)) + QLatin1Char(' ') + goal.unit.value_or(QString());
}
