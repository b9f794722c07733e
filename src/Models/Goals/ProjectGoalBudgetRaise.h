#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The reply of raising a goal's ceiling: the goal and the ceiling before and after. Every
// member may be missing or null; one present with another type fails the reply.
struct ProjectGoalBudgetRaise {
    struct Budget {
        std::optional<double> from; // the ceiling before the raise
        std::optional<double> to;   // the ceiling after it
        // What the ceiling limits: "cycles" (exactly) is the number of action cycles;
        // any other value, or none, the spend in US dollars.
        std::optional<QString> dimension;
        std::optional<bool> resumed; // the goal runs again because of the raise

        static Budget fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Budget&) const = default;
    };

    std::optional<ProjectGoal> goal;
    std::optional<Budget> budget;

    // Throws DecodeError.
    static ProjectGoalBudgetRaise fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // The ceiling before and after, for the owner: "3 → 6 cycles" (whole cycles, the
    // fraction cut off), or the spend as tokens at 2000 to the dollar ("◆ 10,000 →
    // ◆ 20,000"); " · running again" follows when the goal resumed. Empty without both
    // amounts.
    QString summary() const;

    bool operator==(const ProjectGoalBudgetRaise&) const = default;
};
