#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One form collection of a project's published site: the name a form puts in its
// `data-varnel-record` attribute, the project table its submissions land in, that table's
// columns, and how many rows arrived. Read leniently: only "id" (text, or a whole number kept
// to the digit) is required; every other key falls back on its own. Only the exact status
// "active" collects; anything else, a missing status included ("inactive"), drops what a form
// sends.
struct SiteCollection {
    // A column of the receiving table: "id", "name" and "type", each a required text.
    struct Column {
        QString id;
        QString name;
        QString type;

        // Throws DecodeError when a member is missing or not a text.
        static Column fromJson(const QJsonValue& value);
        QJsonObject toJson() const;

        bool operator==(const Column&) const = default;
    };

    static inline const QString activeStatus = QStringLiteral("active");

    QString id;
    QString collection;
    QString status = QStringLiteral("inactive");
    std::optional<QString> tableID;        // "table_id"
    std::optional<QString> tableName;      // "table_name"
    QList<Column> columns;                 // read whole: one unreadable column leaves none
    qint64 receivedCount = 0;              // "received_count"
    std::optional<QString> lastReceivedAt; // "last_received_at", ISO-8601 as sent

    // Throws DecodeError when the value is not an object or has no readable "id".
    static SiteCollection fromJson(const QJsonValue& value);
    // The same keys; absent optional members are left out.
    QJsonObject toJson() const;

    bool isActive() const { return status == activeStatus; }

    bool operator==(const SiteCollection&) const = default;
};
