#pragma once

#include "Models/Memory/ResultFileItem.h"
#include "Models/Memory/WorkspaceDoc.h"

#include <QString>

// What the rows of goal results and workspace documents show, derived afresh from the item
// each time a row is drawn. Lengths count user-perceived characters.
namespace MemoryDocRows {

inline const QString separator = QStringLiteral(" \u00b7 ");
inline const QString reachedTitle = QStringLiteral("Goal reached");
// Longest goal label shown whole; a longer one keeps one character less and "…".
inline constexpr qsizetype goalLabelLimit = 48;
inline constexpr qsizetype previewLength = 90;

// The result's title, else "Goal reached" for a reached goal and "Result" otherwise.
QString resultTitle(const ResultFileItem& item);
// "🏁" for a reached goal, "📄" otherwise.
QString resultIcon(const ResultFileItem& item);
// The goal label (past 48 characters its first 47, trimmed of spaces and tabs, and "…"),
// "cycle " and the sequence, and the short date of the timestamp, those present joined by
// " · "; empty with none.
QString resultMeta(const ResultFileItem& item);
// The safe file name of the title, with the extension "md".
QString resultFileName(const ResultFileItem& item);

// The body on one line: every run of white space as one space, at most 90 characters
// (the row elides what does not fit).
QString workspacePreview(const WorkspaceDoc& doc);

} // namespace MemoryDocRows
