#pragma once

#include "Models/Goals/GoalFailureResolution.h"

#include <QJsonValue>
#include <QList>

// The failure resolutions of one goal. The list is read as one value: when one element
// fails to decode, or "resolutions" is there but is not a list, it is empty and
// `unreadable` says that the reply held resolutions that could not be read. Only a reply
// that is not an object fails (DecodeError).
struct GoalFailuresResponse {
    QList<GoalFailureResolution> resolutions; // in the service's order
    bool unreadable = false;

    static GoalFailuresResponse fromJson(const QJsonValue& value);

    bool operator==(const GoalFailuresResponse&) const = default;
};
