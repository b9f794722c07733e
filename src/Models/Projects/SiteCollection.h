#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One form collection of a project's published site: what the form is called, the table its
// submissions land in, that table's columns, and how many submissions arrived. Read
// leniently: only "id" (text, or a whole number kept to the digit) is required; every other
// key falls back on its own.
struct SiteCollection {
    struct Column {
        QString id;
        QString name;
        QString type;
        bool operator==(const Column&) const = default;
    };

    QString id;
    QString collection;
    QString status;
    std::optional<QString> tableID;        // "table_id"
    std::optional<QString> tableName;      // "table_name"
    QList<Column> columns;                 // unreadable columns are left out
    qint64 receivedCount = 0;              // "received_count"
    std::optional<QString> lastReceivedAt; // "last_received_at", ISO-8601 as sent

    // Throws DecodeError when the value is not an object or has no readable "id".
    static SiteCollection fromJson(const QJsonValue& value);

    bool operator==(const SiteCollection&) const = default;
};
