#pragma once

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

    bool operator==(const ProjectIntakeQuestion&) const = default;
};
