#pragma once

#include <QString>

#include <optional>

// Writes a memory document the user saves: the text as UTF-8 (no byte-order mark, line
// breaks as they are) through a save file, replacing a file of that name only once the
// whole text is written. A failed write leaves nothing under the name and gives the text to
// show: "Could not save the file: " and the write's error text; nothing on success.
namespace MemoryDocFile {

inline const QString failurePrefix = QStringLiteral("Could not save the file: ");

std::optional<QString> save(const QString& path, const QString& text);

} // namespace MemoryDocFile
