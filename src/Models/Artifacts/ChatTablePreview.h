#pragma once

#include "Models/Artifacts/ChatTableDefinition.h"
#include "Models/Artifacts/ChatTableRow.h"

#include <QList>

// A workspace table as the artifact preview shows it: the definition joined with the first
// page of rows and the table's total row count. Built by the table fetch, never decoded.
struct ChatTablePreview {
    ChatTableDefinition table;
    QList<ChatTableRow> rows;
    qint64 total = 0;

    bool operator==(const ChatTablePreview&) const = default;
};
