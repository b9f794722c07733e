#pragma once

#include "Models/Memory/ProjectKnowledgeTable.h"
#include "Models/Memory/ProjectTablePreviewRow.h"

#include <QJsonValue>
#include <QList>

// The rows of one knowledge table with its definition: at most `limit` rows of the
// table's `total`. Read strictly and whole.
struct ProjectTablePreviewResponse {
    ProjectKnowledgeTable table;
    QList<ProjectTablePreviewRow> rows;
    qint64 total = 0;
    qint64 limit = 0;

    // Throws DecodeError.
    static ProjectTablePreviewResponse fromJson(const QJsonValue& value);

    // Keeps the first `rowCount` rows and `columnCount` columns, as a reply with more than
    // was asked for is cut: `limit` then names no more than `rowCount`, and `total` no fewer
    // than the rows that came.
    void keepAtMost(qsizetype rowCount, qsizetype columnCount);
};
