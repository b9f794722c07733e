#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One file on an employee's or team's shelf. Only the address is required; every other
// member is absent when missing or of another type.
struct AgentFileItem {
    QString url;
    std::optional<QString> name;
    std::optional<QString> kind;
    std::optional<QString> createdAt;
    std::optional<QString> goalId;
    std::optional<bool> byAgent;

    // Throws DecodeError when "url" is not text.
    static AgentFileItem fromJson(const QJsonValue& value);

    bool operator==(const AgentFileItem&) const = default;
};
