#include "Models/PresentationCache.h"

std::optional<MessagePresentation> PresentationCache::find(const QString& key, const Source& source)
{
    const auto entry = m_cache.find(key, [&source](const Entry& e) { return e.source == source; });
    if (!entry)
        return std::nullopt;
    return entry->presentation;
}

void PresentationCache::insert(const QString& key, Source source, MessagePresentation presentation, qint64 cost)
{
    m_cache.insert(key, Entry{std::move(source), std::move(presentation)}, cost);
}
