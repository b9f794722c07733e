#pragma once

#include "Models/Memory/KBRow.h"
#include "Models/Memory/ProjectKnowledgeTable.h"

#include <QList>
#include <QString>

#include <optional>

// One source of a project's knowledge base as the memory panel lists it: a material, a
// shared note, a knowledge note or a knowledge table. Identity: `id`, the source kind's
// prefix ("file:", "fact:", "knowledge-note:", "table:") and the source's own id.
struct ProjectKBRow {
    QString id;
    QString icon; // one emoji
    KBRow::RowType type = KBRow::RowType::doc;
    QString name;
    QString meta;   // the line under the name
    QString status; // "live", "shared" or "pinned"
    QString synced; // "MMM d", empty when the source has no readable date
    QString content; // a note's whole text or a table's description; empty for materials
    std::optional<QString> url;     // a material's address
    std::optional<QString> fileId;  // only on materials
    std::optional<qint64> noteId;   // only on shared notes
    std::optional<QString> tableId; // only on tables
    QList<ProjectKnowledgeTable::Column> columns; // only on tables
    bool removable = false; // materials and shared notes can be removed from the panel

    bool operator==(const ProjectKBRow&) const = default;
};
