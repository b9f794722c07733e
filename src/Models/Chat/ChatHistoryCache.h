#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Chat/ChatMessage.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// The recent state of the last few chats the user opened, kept in memory for the life
// of the process, so that reopening a chat shows its newest messages, paging flag,
// employee detail and team roster at once. Keyed by the chat's backend identifier
// (ChatBackend::id). At most `chatLimit` chats; the least recently read or written one
// is evicted. Used from the main thread only.
class ChatHistoryCache {
public:
    static constexpr qsizetype messageLimit = 50;
    static constexpr qsizetype chatLimit = 8;

    struct Entry {
        std::optional<QList<ChatMessage>> messages; // ascending identifier, at most 50
        std::optional<QMap<QString, QString>> roster;    // member handle key → avatar address
        std::optional<QMap<QString, QString>> rosterIDs; // member handle key → employee id
        std::optional<Agent> detail;
        std::optional<bool> hasMore;
        bool messagesWereTrimmed = false; // `messages` is the tail of a longer list; keeps hasMore true
        quint64 lastAccess = 0;
    };

    static ChatHistoryCache& shared();
    ChatHistoryCache() = default;

    // A copy of the key's entry, stamped as the most recently used; nothing (and no
    // stamp) when there is none.
    std::optional<Entry> touched(const QString& key);

    // Stores the newest 50 messages; a longer list marks the entry trimmed and hasMore true.
    void setMessages(const QString& key, const QList<ChatMessage>& messages);
    // Stores the flag, kept true while the stored messages are a trimmed tail.
    void setHasMore(const QString& key, bool hasMore);
    void setDetail(const QString& key, const Agent& detail);
    void setRoster(const QString& key, const QMap<QString, QString>& roster);
    void setRosterIDs(const QString& key, const QMap<QString, QString>& rosterIDs);

    qsizetype size() const { return m_entries.size(); }
    bool contains(const QString& key) const { return m_entries.contains(key); }
    quint64 accessClock() const { return m_accessClock; }

private:
    // Read-modify-write of one entry, with stamping and eviction.
    void update(const QString& key, const std::function<void(Entry&)>& change);

    QHash<QString, Entry> m_entries;
    quint64 m_accessClock = 0;
};
