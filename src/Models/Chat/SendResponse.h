#pragma once

#include "Models/Chat/ChatMessage.h"

#include <optional>

// The service's answer to a posted chat message. Strict envelope: "status" is required.
struct SendResponse {
    QString status;                         // the service's word for the outcome, not interpreted
    std::optional<ChatMessage> message;     // the stored copy of the sent message
    std::optional<QString> conversationId;  // "conversation_id"
    std::optional<QString> clientRequestId; // "client_request_id"

    static SendResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const SendResponse&) const = default;
};
