#pragma once

#include "Models/Goals/GoalTone.h"
#include "Models/Goals/ProjectGoalsSummary.h"

#include <QList>
#include <QString>

#include <optional>

// One count in the goals tab's header: a symbol, the number in plain digits, the words
// after it and the tone of symbol and number.
struct ProjectGoalSummaryChip {
    QString symbol;
    QString value;
    QString label;
    GoalTone tone = GoalTone::primary;

    // The chips for the service's counts, in a fixed order: the total (the number of goals
    // listed when the service sent none; a total of 0 shows), then "need you", "awaiting
    // review", "subgoals running", "subgoals paused" and "blocked on sign-in", each only
    // when its count is at least 1.
    static QList<ProjectGoalSummaryChip> of(const std::optional<ProjectGoalsSummary>& summary, qsizetype goalCount);

    bool operator==(const ProjectGoalSummaryChip&) const = default;
};
