#pragma once

#include "Models/BoundedCache.h"
#include "Models/MessagePresentation.h"
#include "Net/JSONValue.h"

#include <QString>

#include <optional>

// The in-memory cache of resolved presentations: bounded by an entry count and a total
// cost, least recently used entries go first. Safe to use from any thread.
//
// An entry remembers the role, text and metadata it was resolved from. A lookup only
// hits when the message still has them: the key is built from cheap fields (identity,
// surface, role, kind, status, key set, text length), and a message edited in place
// at the same length, or with another metadata value, must not get the old
// presentation. While the message is unchanged its texts and maps share their data with
// the stored ones, so the check costs a pointer comparison.
class PresentationCache {
public:
    struct Source {
        QString role;
        QString content;
        JSONObject metadata;
        bool operator==(const Source&) const = default;
    };

    PresentationCache(qsizetype maxEntries, qint64 maxCost) : m_cache(maxEntries, maxCost) {}

    // The presentation stored under the key for this source; nothing on a miss.
    std::optional<MessagePresentation> find(const QString& key, const Source& source);
    // Stores (or replaces) the key's entry. An entry dearer than the whole budget is not kept.
    void insert(const QString& key, Source source, MessagePresentation presentation, qint64 cost);

    qsizetype count() const { return m_cache.count(); }
    qint64 totalCost() const { return m_cache.totalCost(); }
    qsizetype maxEntries() const { return m_cache.maxEntries(); }
    qint64 maxCost() const { return m_cache.maxCost(); }
    void clear() { m_cache.clear(); }

private:
    struct Entry {
        Source source;
        MessagePresentation presentation;
    };
    BoundedCache<QString, Entry> m_cache;
};
