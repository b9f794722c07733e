#pragma once

#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalsSummary.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>

#include <optional>

// The reply of a project's goals list. Lenient at the top: a goal that cannot be read is
// dropped and the others keep their order; a "goals" member that is missing, null or not
// a list gives no goals; a summary that cannot be read gives no summary while the goals
// stay. Only a body that is not a JSON object fails.
struct ProjectGoalsResponse {
    QList<ProjectGoal> goals;
    std::optional<ProjectGoalsSummary> summary;

    // Throws DecodeError when the value is not an object.
    static ProjectGoalsResponse fromJson(const QJsonValue& value);
    // The same from a reply's bytes, the goals parsed one at a time (Json::readObject).
    static ProjectGoalsResponse fromBody(const QByteArray& body);
};
