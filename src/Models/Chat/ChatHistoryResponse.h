#pragma once

#include "Models/Chat/ChatHistoryPage.h"
#include "Models/Chat/ChatMessage.h"

#include <QList>

// The reply of a chat history request. Strict envelope: "messages" is required and
// every element must be an object; the messages themselves decode leniently.
struct ChatHistoryResponse {
    QList<ChatMessage> messages;           // in the order the service sent them
    std::optional<QString> conversationId; // "conversation_id"
    std::optional<ChatHistoryPage> page;   // "page"

    static ChatHistoryResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ChatHistoryResponse&) const = default;
};
