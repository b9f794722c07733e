#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// A period in which an employee's calendar is taken. Read strictly: a missing or non-text
// "id", or any other member that is there, not null and not a text, fails the block.
struct CalendarBusyBlock {
    QString id;
    std::optional<QString> agentID;
    std::optional<QString> title;
    std::optional<QString> startsAt;
    std::optional<QString> endsAt;
    std::optional<QString> status;

    // Throws DecodeError.
    static CalendarBusyBlock fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const CalendarBusyBlock&) const = default;
};
