#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QJsonValue>

// The reply of goal creation: the goal as created. A goal that cannot be read fails the
// reply (and with it the creation request).
struct ProjectGoalCreateResponse {
    ProjectGoal goal;

    // Throws DecodeError.
    static ProjectGoalCreateResponse fromJson(const QJsonValue& value);
};
