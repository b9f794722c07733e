#pragma once

#include "Models/Foundation/BoundedCache.h"
#include "Models/Transcript/MessagePresentation.h"
#include "Net/Http/JSONValue.h"

#include <QString>

#include <optional>

// The in-memory cache of what was resolved from messages (their presentations, or only
// their variants): bounded by an entry count and a total cost, least recently used
// entries go first. Safe to use from any thread.
//
// An entry remembers the role, text and metadata it was resolved from. A lookup only
// hits when the message still has them: the key is built from cheap fields (identity,
// surface, role, kind, status, key set, text length), and a message edited in place
// at the same length, or with another metadata value, must not get the old
// presentation. While the message is unchanged its texts and maps share their data with
// the stored ones, so the check costs a pointer comparison.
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
    std::optional<Value> find(const QString& key, const Source& source)
    {
        const auto entry = m_cache.find(key, [&source](const Entry& e) { return e.source == source; });
        if (!entry)
            return std::nullopt;
        return entry->value;
    }
    // Stores (or replaces) the key's entry. An entry dearer than the whole budget is not kept.
    void insert(const QString& key, Source source, Value value, qint64 cost)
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
    BoundedCache<QString, Entry> m_cache;
};

using PresentationCache = BasicPresentationCache<MessagePresentation>;
