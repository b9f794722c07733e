#pragma once

#include "Models/Transcript/ChatRowItem.h"

#include <QList>

// How many hidden rows the transcript reveals when the reader asks for earlier messages:
// at least four (whatever their size), at most sixteen, and past the first four only
// while the rows revealed stay within 24 KiB of text.
namespace ChatRenderBatchPlanner {

inline constexpr int minimumBatch = 4;
inline constexpr int maximumBatch = 16;
inline constexpr qint64 byteBudget = 24 * 1024;
inline constexpr qint64 reviewWeight = 512;

// The row's weight: the UTF-8 bytes of its message's content, of the contents of every
// message of a group (a one-message group counts its message twice) or of every chip; a
// goal review weighs 512. Only byte counts of texts in memory: no parsing, no layout.
qint64 estimatedUTF8Bytes(const ChatRowItem& row);

// The number of rows above the shown ones (the newest `renderWindow` rows; a negative
// window counts as 0) to reveal next, walking from the newest hidden row upwards; 0 when
// every row is shown.
int earlierBatchCount(const QList<ChatRowItem>& rows, qsizetype renderWindow);

} // namespace ChatRenderBatchPlanner
