#pragma once

#include "Models/Chat/ChatMessage.h"

// The length in UTF-8 bytes of the text a message displays: its parts joined with
// "\n\n" when it has any, else its content. Computed without building the joined text.
namespace ChatMessageTextLength {
qint64 of(const ChatMessage& message);
// What that text takes in memory (two bytes a UTF-16 unit), read from the sizes alone: the
// cost a cache charges for holding it.
qint64 heldBytes(const ChatMessage& message);
} // namespace ChatMessageTextLength
