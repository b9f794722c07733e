#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Net/Stream/SSERawEvent.h"

#include <optional>

// What the events of a conversation's stream say.
namespace ChatStreamEvent {

// The message a "message-insert" event carries. Nothing for any other event, for one
// without data, and for data that is not a chat message: such an event is dropped
// without a word and the stream goes on.
std::optional<ChatMessage> insertedMessage(const SSERawEvent& event);

} // namespace ChatStreamEvent
