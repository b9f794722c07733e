#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The trigger the service proposes for a generated employee. The wizard presets its
// trigger and interval from it; the creation request sends what the user confirmed.
// Keys: "type", "intervalMinutes" (camelCase, as the service writes it).
struct AgentTrigger {
    std::optional<QString> type;           // "manual", "schedule", …
    std::optional<qint64> intervalMinutes; // a JSON number with a whole value only

    // Strict: a member of another JSON type fails the trigger. Throws DecodeError.
    static AgentTrigger fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const AgentTrigger&) const = default;
};
