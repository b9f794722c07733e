#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/ChatSurface.h"

#include <QList>

#include <functional>

// How a chat has what the transcript draws prepared before it draws it: it hands the messages
// that arrive to the warm-up its wiring gave it (the transcript's, which prepares them on the
// thread pool); without one nothing is prepared ahead.
namespace ChatRenderWarmUp {

// Prepares these messages for the chat's surface, off the calling thread.
using Function = std::function<void(const QList<ChatMessage>&, ChatSurface)>;

// How many of a list's newest messages a chat warms when the list is restored or replaced.
inline constexpr qsizetype tailLimit = 120;

// Hands the messages to `warmUp` (nothing when it is empty or there is none).
void warm(const Function& warmUp, const QList<ChatMessage>& messages, ChatSurface surface);
// The newest `tailLimit` messages.
void warmTail(const Function& warmUp, const QList<ChatMessage>& messages, ChatSurface surface);

} // namespace ChatRenderWarmUp
