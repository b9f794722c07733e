#pragma once

#include "Models/Schedule/ScheduledTask.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The tasks the service lists for one date. Read whole: a missing list, or one task that
// cannot be read (one without an id), fails the reply; a "date" that is there, not null and
// not a text fails it too.
struct ScheduledTasksResponse {
    std::optional<QString> date;
    QList<ScheduledTask> tasks;

    // Throws DecodeError.
    static ScheduledTasksResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ScheduledTasksResponse&) const = default;
};
