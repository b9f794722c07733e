/*
 * Ranks chats by a counter that grows on each read hit and each write, so recency needs no wall
 * clock. The setters all go through update(), which creates, changes, stamps and evicts; touched()
 * stamps but never creates.
 */
#include "Models/Chat/ChatHistoryCache.h"

ChatHistoryCache& ChatHistoryCache::shared()
{
    static ChatHistoryCache cache;
    return cache;
}

std::optional<ChatHistoryCache::Entry> ChatHistoryCache::touched(const QString& key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return std::nullopt;
    it->lastAccess = ++m_accessClock;
    return *it;
}

void ChatHistoryCache::update(const QString& key, const std::function<void(Entry&)>& change)
{
    ++m_accessClock;
    Entry& entry = m_entries[key]; // a new entry when there was none
    change(entry);
    // This is the highest stamp given out so far, so the eviction scan below cannot pick the entry
    // just written.
    entry.lastAccess = m_accessClock;
    if (m_entries.size() <= chatLimit)
        return;
    // One eviction at most: the entry with the oldest stamp (never the one just written).
    auto oldest = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (oldest == m_entries.end() || it->lastAccess < oldest->lastAccess)
            oldest = it;
    m_entries.erase(oldest);
}

void ChatHistoryCache::setMessages(const QString& key, const QList<ChatMessage>& messages)
{
    update(key, [&](Entry& e) {
        if (messages.size() > messageLimit) {
            // The list is ascending, so its tail is the newest part: of 60 messages the first 10
            // are skipped.
            e.messages = messages.mid(messages.size() - messageLimit);
            e.messagesWereTrimmed = true;
            e.hasMore = true;
        } else {
            e.messages = messages;
            // hasMore keeps its earlier value here; setHasMore() can now store false again,
            // because the trimmed mark is gone.
            e.messagesWereTrimmed = false;
        }
    });
}

void ChatHistoryCache::setHasMore(const QString& key, bool hasMore)
{
    update(key, [&](Entry& e) { e.hasMore = hasMore || e.messagesWereTrimmed; });
}

void ChatHistoryCache::setDetail(const QString& key, const Agent& detail)
{
    update(key, [&](Entry& e) { e.detail = detail; });
}

void ChatHistoryCache::setRoster(const QString& key, const QMap<QString, QString>& roster)
{
    update(key, [&](Entry& e) { e.roster = roster; });
}

void ChatHistoryCache::setRosterIDs(const QString& key, const QMap<QString, QString>& rosterIDs)
{
    update(key, [&](Entry& e) { e.rosterIDs = rosterIDs; });
}
