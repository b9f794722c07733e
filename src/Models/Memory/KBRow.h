#pragma once

#include <QList>
#include <QString>

#include <optional>

// One row of an employee's knowledge-base list: a link, the knowledge-base text, a note,
// a data table, a file or a skill. Identity: `id`.
struct KBRow {
    // The kind of a source; its raw value is also its label.
    enum class RowType { doc, table, note, link, skill };

    QString id; // "link-<i>", "kb-note", or "note-", "table-", "file-", "skill-" and the source's identity
    QString icon; // one emoji
    RowType type = RowType::note;
    QString name;
    QString meta;   // the secondary line
    QString status; // "live", "pinned", "available" or "enabled"
    QString synced; // a short date or where the row comes from
    QString content; // shown when the row opens; may be empty
    std::optional<QString> url;
    std::optional<QString> noteId;

    // Every kind, in the order the type filter lists them.
    static QList<RowType> allTypes();
    // "Doc", "Table", "Note", "Link", "Skill".
    static QString rawValue(RowType type);
    // The kind with exactly this raw value (case-sensitive); nothing for any other text.
    static std::optional<RowType> typeFromRaw(QStringView raw);

    bool operator==(const KBRow&) const = default;
};
