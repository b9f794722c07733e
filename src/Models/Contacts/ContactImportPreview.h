#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <optional>

// What the service read from a file of contacts in a dry run: the rows, ready to be sent back
// unchanged, and its remarks about the file. Read strictly.
struct ContactImportPreview {
    QList<JSONValue> rows;
    std::optional<QStringList> columns;
    std::optional<qint64> skipped;
    std::optional<QStringList> warnings;
    std::optional<qint64> total;
    std::optional<bool> truncated; // only the first maxRows rows will be imported
    std::optional<qint64> maxRows;
    std::optional<QString> delimiter;
    std::optional<bool> headerless;

    static ContactImportPreview fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ContactImportPreview&) const = default;
};
