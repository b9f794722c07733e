#pragma once

#include "Models/Artifacts/ChatTableRow.h"

#include <QList>

// The reply of a table's rows request: the delivered rows in order and how many rows the
// table holds in all. Both members are required.
struct ChatTableRowsResponse {
    QList<ChatTableRow> rows;
    qint64 total = 0;

    // Throws DecodeError.
    static ChatTableRowsResponse fromJson(const QJsonValue& value);
    QJsonValue toJson() const;

    bool operator==(const ChatTableRowsResponse&) const = default;
};
