#pragma once

#include <QList>
#include <QUrl>

// What a drag over the memory panel's drop zone gives to the import: only files on this
// computer, in the order they were dragged. Which of them are imported (extension, text,
// size) is the import's decision, not the drop's.
namespace MemoryFileDrop {

// The local files among the dragged addresses, in drag order; web addresses and anything
// else that is not a local file are left out.
QList<QUrl> localFiles(const QList<QUrl>& dragged);

// Whether the zone takes the drag at all: it carries at least one local file.
bool accepts(const QList<QUrl>& dragged);

} // namespace MemoryFileDrop
