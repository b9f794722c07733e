#pragma once

#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalsSummary.h"
#include "Models/Projects/ProjectTab.h"
#include "Models/Projects/ProjectTask.h"

#include <QDateTime>
#include <QList>

#include <optional>

// How many things of a tab wait for the owner, as the tab bar counts them afresh whenever it
// is drawn. Only two tabs count anything.
namespace ProjectTabBadge {

// Tasks: the tasks that failed ("failed"), whoever has them, and the open tasks nobody has
// (assignee kind "none", status neither "done" nor "cancelled"); every word compared exactly.
qint64 tasksWaiting(const QList<ProjectTask>& tasks);
// Goals: the service's own count of goals needing attention when its summary carries one (0
// included); otherwise the goals that wait for the owner's review at `now`.
qint64 goalsWaiting(const QList<ProjectGoal>& goals, const std::optional<ProjectGoalsSummary>& summary,
                    const QDateTime& now);
// The count of any tab: 0 for the tabs that count nothing.
qint64 count(ProjectTab tab, const QList<ProjectTask>& tasks, const QList<ProjectGoal>& goals,
             const std::optional<ProjectGoalsSummary>& summary, const QDateTime& now);
// The same, the waiting tasks counted already (tasksWaiting).
qint64 countWith(ProjectTab tab, qint64 tasksWaiting, const QList<ProjectGoal>& goals,
                 const std::optional<ProjectGoalsSummary>& summary, const QDateTime& now);

} // namespace ProjectTabBadge
