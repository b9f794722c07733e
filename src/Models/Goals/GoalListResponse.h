#pragma once

#include "Models/Goals/GoalListItem.h"

#include <QList>

// The reply of a goal list: "goals" is a required list; a goal that cannot be read is
// dropped and the others are kept in the order received.
struct GoalListResponse {
    QList<GoalListItem> goals;

    // Throws DecodeError when the reply is not an object or "goals" is not a list.
    static GoalListResponse fromJson(const QJsonValue& value);
    // {"goals": [...]}.
    QJsonObject toJson() const;
};
