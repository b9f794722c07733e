#pragma once

#include "Models/Chat/ChatMessage.h"

#include <QJsonObject>
#include <QList>
#include <QJsonValue>

#include <optional>

// Paging information of a history reply. Strict: "has_more" is required, and an
// optional member present with the wrong type (null counts as absent) fails the reply.
struct ChatHistoryPage {
    bool hasMore = false;
    std::optional<qint64> oldestId; // "oldest_id"
    std::optional<qint64> newestId; // "newest_id"
    std::optional<qint64> limit;    // "limit"

    static ChatHistoryPage fromJson(const QJsonValue& value);

    // Cuts a page that holds more than `count` messages (more than was asked for) to its
    // `count` newest ones (the highest identifiers, in the order they came); the page then
    // has more, from the oldest message kept on.
    static void keepNewest(QList<ChatMessage>& messages, std::optional<ChatHistoryPage>& page, qsizetype count);
    QJsonObject toJson() const;

    bool operator==(const ChatHistoryPage&) const = default;
};
