#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Foundation/BoundedCache.h"
#include "Models/Cards/MessagePresentation.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

// What an entry is found by: the message's identifier and the surface it is drawn on. No
// text is built for a lookup; what else decides the presentation is checked against the
// entry's source.
struct PresentationKey {
    qint64 id = 0;
    ChatSurface surface = ChatSurface::solo;
    bool operator==(const PresentationKey&) const = default;
};

inline size_t qHash(const PresentationKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.id, int(key.surface));
}

// The in-memory cache of what was resolved from messages (their presentations, or only
// their variants): bounded by an entry count and a total cost, least recently used
// entries go first. Safe to use from any thread.
//
// An entry remembers the role, text and metadata it was resolved from. A lookup only
// hits when the message still has them: a message edited in place, or with another
// metadata value, must not get the old presentation (its new one replaces the entry).
// While the message is unchanged its texts and maps share their data with the stored
// ones, so the check costs a pointer comparison.
template <class Value>
class BasicPresentationCache {
public:
    struct Source {
        QString role;
        QString content;
        JSONObject metadata;
        bool operator==(const Source&) const = default;
    };

    BasicPresentationCache(qsizetype maxEntries, qint64 maxCost) : m_cache(maxEntries, maxCost) {}

    // The value stored under the key for this source; nothing on a miss.
    std::optional<Value> find(const PresentationKey& key, const Source& source)
    {
        const auto entry = m_cache.find(key, [&source](const Entry& e) { return e.source == source; });
        if (!entry)
            return std::nullopt;
        return entry->value;
    }
    // Stores (or replaces) the key's entry. An entry dearer than the whole budget is not kept.
    void insert(const PresentationKey& key, Source source, Value value, qint64 cost)
    {
        m_cache.insert(key, Entry{std::move(source), std::move(value)}, cost);
    }

    qsizetype count() const { return m_cache.count(); }
    qint64 totalCost() const { return m_cache.totalCost(); }
    qsizetype maxEntries() const { return m_cache.maxEntries(); }
    qint64 maxCost() const { return m_cache.maxCost(); }
    void clear() { m_cache.clear(); }

private:
    struct Entry {
        Source source;
        Value value;
    };
    BoundedCache<PresentationKey, Entry> m_cache;
};

// Two memos in one. Entries dearer than a quarter of the ordinary budget (the texts of replies
// of megabytes) are kept apart, a few at a time: one of them would otherwise push out hundreds
// of ordinary entries, and be pushed out itself by the next ordinary one, so it was made again
// each time its row came back.
template <class Value>
class SizedPresentationCache {
public:
    using Source = typename BasicPresentationCache<Value>::Source;
    static constexpr qsizetype largeCountLimit = 4;
    static constexpr qint64 largeCostLimit = qint64(160) << 20;

    SizedPresentationCache(qsizetype maxEntries, qint64 maxCost)
        : m_ordinary(maxEntries, maxCost), m_large(largeCountLimit, largeCostLimit), m_largeFrom(maxCost / 4)
    {
    }

    std::optional<Value> find(const PresentationKey& key, const Source& source)
    {
        if (std::optional<Value> hit = m_ordinary.find(key, source))
            return hit;
        return m_large.find(key, source);
    }
    void insert(const PresentationKey& key, Source source, Value value, qint64 cost)
    {
        auto& memo = cost > m_largeFrom ? m_large : m_ordinary;
        memo.insert(key, std::move(source), std::move(value), cost);
    }

    qsizetype count() const { return m_ordinary.count() + m_large.count(); }
    void clear()
    {
        m_ordinary.clear();
        m_large.clear();
    }

private:
    BasicPresentationCache<Value> m_ordinary;
    BasicPresentationCache<Value> m_large;
    qint64 m_largeFrom;
};

using PresentationCache = BasicPresentationCache<MessagePresentation>;
