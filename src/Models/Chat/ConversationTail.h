#pragma once

#include "Models/Chat/ChatMessage.h"

#include <QList>

// Whether the employee's turn in a conversation has ended, read from the tail of the
// message list. Pure functions; no state.
namespace ConversationTail {

// A message that ends the employee's turn: role exactly "assistant", and no metadata
// or no non-empty "tool_calls" list in it (an employee still calling tools goes on).
bool isTerminalAssistantReply(const ChatMessage& message);

// The turn is complete when the list is empty, holds only steps, or its last message
// that is not a step (role exactly "step") is a terminal assistant reply. A last
// message of the owner ("user"), or of any other role, leaves it incomplete.
bool isTurnComplete(const QList<ChatMessage>& messages);

} // namespace ConversationTail
