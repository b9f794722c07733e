#pragma once

#include "Models/Chat/ChatChoiceParse.h"
#include "Models/Chat/ChatMessage.h"

#include <optional>

// A message's option line (ChatChoiceParse) read once per message text: the bubble's text,
// the solo chat's answer bar and a team's answer row all ask for it, and for a reply of
// megabytes each reading costs the main thread milliseconds. Kept in a process-wide bounded
// memo found by the message's identifier; an entry remembers the role, content and metadata
// it was read from, so a message edited in place is read again. Safe on any thread.
namespace MessageChoices {

inline constexpr qsizetype cacheCountLimit = 600;
inline constexpr qint64 cacheCostLimit = 8388608;

// The parse of the text the message displays (its parts joined by a blank line, else its
// content) with its metadata; absent when it offers no choices of any kind.
std::optional<ChatChoiceParse::Result> of(const ChatMessage& message);

// Tests.
void clearCache();

} // namespace MessageChoices
