#pragma once

#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalsSummary.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Projects/ProjectTask.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The project's counts as its header and overview show them, derived afresh from the screen's
// participants, board and goals; nothing here is stored or requested.
struct ProjectDashboardSummary {
    // Distinct employees: every direct employee participant (a stale one too) and the people
    // of every team participant that is not stale; one person counts once.
    qint64 employeeCount = 0;
    // Tasks neither "done" nor "cancelled" (exact; "archived" counts as open).
    qint64 openTaskCount = 0;
    qint64 goalCount = 0;
    // Goals waiting for review at `now` plus unassigned backlog tasks, as the attention card
    // lists them.
    qint64 attentionCount = 0;

    ProjectDashboardSummary() = default;
    ProjectDashboardSummary(const QList<ProjectMember>& members, const QList<ProjectTask>& tasks,
                            const QList<ProjectGoal>& goals, const QDateTime& now = QDateTime::currentDateTimeUtc());
    // The same, the board counted already: its open tasks and its backlog tasks nobody has.
    ProjectDashboardSummary(const QList<ProjectMember>& members, qint64 openTasks, qint64 unassignedBacklog,
                            const QList<ProjectGoal>& goals, const QDateTime& now = QDateTime::currentDateTimeUtc());

    // The tasks neither "done" nor "cancelled".
    static qint64 openTasksOf(const QList<ProjectTask>& tasks);

    // The goal count as the header writes it: the number below 100, else "100+".
    static QString goalCountLabel(qint64 goalCount);

    // The Goals card's line: "<total> goals · <n> need you", or "<total> goals" when nobody is
    // needed. The service's summary gives both numbers where it carries them (its 0 wins over
    // the list); otherwise the list is counted, the waiting goals judged at `now`.
    static QString goalsHeadline(const QList<ProjectGoal>& goals, const std::optional<ProjectGoalsSummary>& summary,
                                 const QDateTime& now = QDateTime::currentDateTimeUtc());

    // "<current> → <target> <unit>" in whole numbers (current 0 when absent), only for a goal
    // with a target above 0; empty otherwise. A value beyond the whole-number range is
    // written at the nearest bound.
    static QString goalProgressText(const ProjectGoal& goal);

    bool operator==(const ProjectDashboardSummary&) const = default;
};
