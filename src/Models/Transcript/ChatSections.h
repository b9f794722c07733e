#pragma once

#include "Models/Foundation/BoundedCache.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRowItem.h"
#include "Models/Transcript/ChatSection.h"
#include "Models/Transcript/SectionMetrics.h"

#include <QList>
#include <QString>

// The sections of the transcript's tick scroll bar: one per single-message row that is
// not a step, in row order, tiling the bar from 0 to 1 with shares proportional to the
// messages' text (its characters plus 40 for the room every message takes).
//
// The per-message text work is memoised process-wide by message id and text length
// (ChatMessageTextLength), so a message that grows while it streams gets a fresh entry
// and recomputing the sections on every drawing costs a lookup per message.
namespace ChatSections {

inline constexpr qsizetype snippetLength = 90;
inline constexpr qsizetype baseWeight = 40;
inline constexpr qsizetype cacheEntryLimit = 2000;
inline constexpr qint64 cacheCostLimit = 2 * 1024 * 1024;

// The sections of the single-message rows (step groups, chips and reviews take no share).
// `fallbackTitle` names the employee or team for messages without a member handle.
QList<ChatSection> fromRows(const QList<ChatRowItem>& rows, const QString& fallbackTitle);
// The sections of these messages, steps left out.
QList<ChatSection> computeSections(const QList<ChatMessage>& messages, const QString& fallbackTitle);
// "You" for the owner's messages, "@handle" for a team member's, else the fallback.
QString title(const ChatMessage& message, const QString& fallbackTitle);

// The message's snippet and character count, from the shared cache.
SectionMetrics sectionMetrics(const ChatMessage& message);
// Computed without the cache.
SectionMetrics measure(const ChatMessage& message);
// The shared cache: key "<id>:<text length>", cost twice the snippet's UTF-8 bytes.
BoundedCache<QString, SectionMetrics>& snippetCache();

} // namespace ChatSections
