#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One task the service will run for an employee, once or on a rhythm. Read leniently: only a
// missing or non-text "id" fails it; every other member of the wrong type reads as absent,
// and "run_count" is read as a loose whole number (an integer, a number cut toward zero or a
// numeric text).
//
// "recurrence" is any JSON value: "once" for a one-off task, another text for the service's
// own word for the rhythm, {"type": "interval", "minutes": m}, {"type": "cron", "expression":
// e}, an object of another type, or anything else.
struct ScheduledTask {
    QString id;
    std::optional<QString> agentID;
    std::optional<QString> agentName;
    std::optional<QString> agentAvatarURL;
    std::optional<QString> taskText;
    std::optional<QString> status;
    std::optional<JSONValue> recurrence;
    std::optional<QString> nextRunAt;
    std::optional<QString> lastRunAt;
    std::optional<QString> lastError;
    std::optional<qint64> runCount;

    // The task's text without its markers: trimmed, a leading "⟳" and then a leading "↻"
    // dropped, then a leading "Goal:" (any case, blanks around the colon); "Scheduled task"
    // when there is no text at all (an empty text stays empty).
    QString displayTitle() const;
    // Whether the task runs more than once: any recurrence text but "once", or an object
    // whose "type" is a text other than "once".
    bool isRecurring() const;
    // The rhythm in words: "one-off", "daily", "hourly", "every 2 days", "every 2 h",
    // "every 45 min", a cron expression or the service's own word.
    QString recurrenceLabel() const;

    // The label of an interval of `minutes` (whole minutes, negative ones too).
    static QString intervalLabel(qint64 minutes);

    // Throws DecodeError when the value is not an object or has no text "id".
    static ScheduledTask fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ScheduledTask&) const = default;
};
