#pragma once

#include "Models/Goals/GoalRevenuePlay.h"
#include "Models/Goals/GoalRevenueTransition.h"

#include <QJsonValue>
#include <QList>

#include <optional>

// The revenue panel of one goal: its play and the proven steps of its deal. A "play" that
// is not an object reads as none; the steps are read as one list, empty when one of them
// is not an object. Only a reply that is not an object fails (DecodeError).
struct GoalRevenueResponse {
    std::optional<GoalRevenuePlay> play;
    QList<GoalRevenueTransition> transitions; // in the service's order

    static GoalRevenueResponse fromJson(const QJsonValue& value);

    bool operator==(const GoalRevenueResponse&) const = default;
};
