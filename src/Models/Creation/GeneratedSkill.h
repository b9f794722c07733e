#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One procedural skill generated for an employee or a team member.
struct GeneratedSkill {
    std::optional<QString> name;
    std::optional<QString> description; // when the skill applies
    std::optional<QString> content;     // the skill's instructions

    // True when name, description and content are all non-empty: only such skills are
    // sent when an employee or a team is created.
    bool isComplete() const;

    // Strict: a member of another JSON type fails the skill. Throws DecodeError.
    static GeneratedSkill fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const GeneratedSkill&) const = default;
};
