/*
 * Turns a row, a result or a workspace document into the one value the document sheet opens. Each
 * factory puts its own prefix before the id, so equal ids from different sources stay apart, and
 * makes the file name from the title.
 */
#include "Models/Memory/MemoryDocSelection.h"

#include "Models/Memory/MemoryDocRows.h"
#include "Models/Memory/MemoryParse.h"

#include <QHashFunctions>

QString MemoryDocSelection::renderKey() const
{
    // The seed is fixed at 0, so equal texts give equal keys on each call.
    const quint64 fingerprint = qHash(QStringView(content), size_t(0));
    return QStringLiteral("memdoc:") + id + u':' + QString::number(content.toUtf8().size()) + u':'
        + QString::number(fingerprint, 16);
}

std::optional<MemoryDocSelection> MemoryDocSelection::forKbRow(const KBRow& row)
{
    if (row.type == KBRow::RowType::link || row.type == KBRow::RowType::doc || row.content.isEmpty())
        return std::nullopt;
    return MemoryDocSelection{
        QStringLiteral("kb-") + row.id,
        row.name,
        row.icon,
        KBRow::rawValue(row.type) + QStringLiteral(" \u00b7 ") + row.synced,
        row.content,
        MemoryParse::safeFileName(row.name, QStringLiteral("md")),
    };
}

MemoryDocSelection MemoryDocSelection::forResultFile(const ResultFileItem& item)
{
    const QString meta = MemoryDocRows::resultMeta(item);
    const QString kind = item.reached ? MemoryDocRows::reachedTitle : QStringLiteral("Deliverable");
    // A meta line of "Launch · cycle 2" on a reached goal becomes "Launch · cycle 2 · Goal
    // reached"; an empty one leaves the kind alone, with no separator before it.
    return MemoryDocSelection{
        QStringLiteral("rf-") + item.id,
        MemoryDocRows::resultTitle(item),
        MemoryDocRows::resultIcon(item),
        meta.isEmpty() ? kind : meta + MemoryDocRows::separator + kind,
        item.content,
        MemoryDocRows::resultFileName(item),
    };
}

MemoryDocSelection MemoryDocSelection::forWorkspaceDoc(const WorkspaceDoc& doc)
{
    return MemoryDocSelection{
        QStringLiteral("doc-") + doc.key,
        doc.title,
        doc.icon,
        QStringLiteral("workspace doc \u00b7 read-only"),
        doc.body,
        MemoryParse::safeFileName(doc.title, QStringLiteral("md")),
    };
}
