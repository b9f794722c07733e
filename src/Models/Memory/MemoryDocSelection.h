#pragma once

#include "Models/Memory/KBRow.h"
#include "Models/Memory/ResultFileItem.h"
#include "Models/Memory/WorkspaceDoc.h"

#include <QString>

#include <optional>

// One document of an employee's memory opened in full in the document sheet: a
// knowledge-base entry ("kb-" and the row's id), a goal result ("rf-" and the result's id)
// or a workspace document ("doc-" and its key). Identity: `id`.
struct MemoryDocSelection {
    QString id;
    QString title;
    QString icon; // one emoji or a short text
    QString meta; // the line of details under the title
    QString content; // Markdown; what "Save to disk" writes
    QString fileName; // proposed when saving, extension included

    // The key of the rendered text in the shared Markdown cache: "memdoc:", the id, ":", the
    // text's UTF-8 length, ":" and a 64-bit fingerprint of the text in hexadecimal. The
    // fingerprint keeps a document edited to a text of the same length from showing the
    // rendering of the earlier text.
    QString renderKey() const;

    // What opening a knowledge-base table, note or skill shows: nothing for a row without
    // content, or for a link or document (those open by their address).
    static std::optional<MemoryDocSelection> forKbRow(const KBRow& row);
    // A goal result: "rf-" and its id, its row's title, icon and file name, the row's meta
    // line and then "Goal reached" or "Deliverable".
    static MemoryDocSelection forResultFile(const ResultFileItem& item);
    // A workspace document: "doc-" and its key, read-only.
    static MemoryDocSelection forWorkspaceDoc(const WorkspaceDoc& doc);

    bool operator==(const MemoryDocSelection&) const = default;
};
