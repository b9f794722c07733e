#pragma once

#include "Models/Goals/ProjectGoal.h"
#include "Models/Projects/ProjectTask.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What in a project waits for its owner: every goal whose delivered result waits for review
// at a given moment (in the goals' order, no cap), and how many backlog tasks nobody has
// ("backlog" and assignee kind "none", both exact). Read afresh whenever it is shown; the
// deadlines are judged at the moment handed in, never re-checked on a timer.
struct ProjectAttention {
    QList<ProjectGoal> goalsToReview;
    qint64 unassignedBacklog = 0;

    static ProjectAttention of(const QList<ProjectGoal>& goals, const QList<ProjectTask>& tasks,
                               const QDateTime& now);
    // The same, the backlog tasks nobody has counted already.
    static ProjectAttention ofCounted(const QList<ProjectGoal>& goals, qint64 unassignedBacklog, const QDateTime& now);
    static qint64 unassignedBacklogCount(const QList<ProjectTask>& tasks);

    // Nothing waits: the overview shows no attention card at all.
    bool isEmpty() const { return goalsToReview.isEmpty() && unassignedBacklog == 0; }
    // The task row's sentence: the singular for exactly one task, else the count and the plural.
    static QString unassignedSentence(qint64 count);
};
