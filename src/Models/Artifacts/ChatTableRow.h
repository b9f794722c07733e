#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QString>

// One row of a workspace table; identified by `id` (a string: a numeric identifier fails
// the row). `data` holds one JSON value per cell under its column's identifier; keys that
// match no column are kept but never shown.
struct ChatTableRow {
    QString id;
    JSONValue::Object data;

    // Throws DecodeError.
    static ChatTableRow fromJson(const QJsonValue& value);
    QJsonValue toJson() const;

    bool operator==(const ChatTableRow&) const = default;
};
