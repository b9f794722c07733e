#pragma once

#include <QJsonObject>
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
    QJsonObject toJson() const;

    bool operator==(const ChatHistoryPage&) const = default;
};
