#pragma once

#include "Models/Goals/GoalRun.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

// The cycles of several goals of a project: goal identifier → its cycles, in the service's
// order. The map is read as one value: when "runs" is not an object of lists of cycles, or
// any one cycle in it cannot be read, the whole map is empty and `readable` says so; a
// missing or null "runs" is a readable reply without cycles. Only a body that is not an
// object fails.
struct GoalRunsResponse {
    QMap<QString, QList<GoalRun>> runs;
    bool readable = true;

    // Throws DecodeError when the value is not an object.
    static GoalRunsResponse fromJson(const QJsonValue& value);

    bool operator==(const GoalRunsResponse&) const = default;
};
