#pragma once

#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalFollowUp.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The reply to a revision note: whether it was taken, where it went ("review", "resume",
// "follow_up" or another route), the door the goal still needs, and the goal and any
// follow-up goal it started. Every member may be missing or null; one present with
// another type fails the reply.
struct ProjectGoalRevision {
    std::optional<bool> ok;
    std::optional<QString> route;
    std::optional<QString> code;
    std::optional<QString> door;
    std::optional<bool> resumed; // the goal started a new cycle
    std::optional<ProjectGoal> goal;
    std::optional<ProjectGoalFollowUp> followUp; // "follow_up"

    // Throws DecodeError.
    static ProjectGoalRevision fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // One line on what became of the note. The route compares exactly; any other route
    // (or none) says the note waits for the next cycle, or names what the goal still needs
    // through the door's hint.
    QString outcomeLine() const;

    bool operator==(const ProjectGoalRevision&) const = default;
};
