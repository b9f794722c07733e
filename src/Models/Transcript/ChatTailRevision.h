#pragma once

#include "Models/Chat/ChatMessage.h"

#include <QList>

#include <optional>

// What about the end of the conversation makes the transcript follow it when it changes:
// the last message's identifier and text length, and whether a reply is awaited.
struct ChatTailRevision {
    std::optional<qint64> messageID;
    qint64 textLength = 0;
    bool isThinking = false;

    static ChatTailRevision of(const QList<ChatMessage>& messages, bool isThinking);

    bool operator==(const ChatTailRevision&) const = default;
};
