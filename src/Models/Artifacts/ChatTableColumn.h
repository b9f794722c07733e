#pragma once

#include <QJsonValue>
#include <QString>

// One column of a workspace table; identified by `id`. Every member is required.
struct ChatTableColumn {
    QString id;
    QString name; // the heading
    QString type; // as the service names it; shown nowhere

    // Throws DecodeError.
    static ChatTableColumn fromJson(const QJsonValue& value);
    QJsonValue toJson() const;

    bool operator==(const ChatTableColumn&) const = default;
};
