#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One data table of an employee. Read strictly: "id" must be text; an optional member may
// be missing or null and fails the table when present with another type, and one column
// that cannot be read fails the table.
struct AgentTableItem {
    struct Column {
        std::optional<QString> name;
        std::optional<QString> type; // the type name as the service gives it

        // Throws DecodeError.
        static Column fromJson(const QJsonValue& value);
        QJsonObject toJson() const;

        bool operator==(const Column&) const = default;
    };

    QString id;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QList<Column>> columns; // in order
    std::optional<QString> updatedAt;     // "updated_at"
    std::optional<QString> createdAt;     // "created_at"

    // Throws DecodeError.
    static AgentTableItem fromJson(const QJsonValue& value);
    // The members under the keys they are read from; an absent member is left out.
    QJsonObject toJson() const;

    bool operator==(const AgentTableItem&) const = default;
};
