#pragma once

#include "Models/Schedule/CalendarBusyBlock.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

// The busy blocks of a time range. Read whole: a missing list or one block that cannot be
// read fails the reply.
struct CalendarBusyResponse {
    QList<CalendarBusyBlock> blocks;

    // Throws DecodeError.
    static CalendarBusyResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const CalendarBusyResponse&) const = default;
};
