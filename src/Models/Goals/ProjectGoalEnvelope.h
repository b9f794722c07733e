#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// The reply of a goal action that answers with the changed goal: {"goal"}. A missing or
// null goal is absent; a goal that is there but cannot be read fails the reply.
struct ProjectGoalEnvelope {
    std::optional<ProjectGoal> goal;

    // Throws DecodeError.
    static ProjectGoalEnvelope fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ProjectGoalEnvelope&) const = default;
};
