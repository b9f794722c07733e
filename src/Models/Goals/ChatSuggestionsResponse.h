#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// The service's suggested prompts for a chat. Read leniently: the reply must be an
// object, and a member that is missing or of another type reads as absent; texts of the
// list are kept in order, other items dropped.
struct ChatSuggestionsResponse {
    QStringList chatSuggestions;        // "chat_suggestions"; empty when absent
    std::optional<QString> contextHash; // "context_hash"
    std::optional<bool> unchanged;      // "unchanged"

    // Throws DecodeError when the reply is not an object.
    static ChatSuggestionsResponse fromJson(const QJsonValue& value);

    bool operator==(const ChatSuggestionsResponse&) const = default;
};
