#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One skill attached to an employee. Read strictly: every member is optional, and one
// present with another type than text fails the skill.
struct AgentSkillItem {
    std::optional<QString> skillId; // "id"
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> content;

    // Throws DecodeError.
    static AgentSkillItem fromJson(const QJsonValue& value);
    // The members under the keys they are read from; an absent member is left out.
    QJsonObject toJson() const;

    // The skill's identifier, else its name, else "skill" (skills with neither share it).
    QString identity() const;

    bool operator==(const AgentSkillItem&) const = default;
};
