#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// One clarifying question of the intake analysis, with the answers it suggests.
struct ProjectIntakeQuestion {
    QString key;
    QString question;
    QStringList options;
    std::optional<QString> hint;

    // Strict: "key", "question" and "options" are required. Throws DecodeError.
    static ProjectIntakeQuestion fromJson(const QJsonValue& value);
    // The question on its own keys, "hint" only when there is one.
    QJsonObject toJson() const;

    bool operator==(const ProjectIntakeQuestion&) const = default;
};
