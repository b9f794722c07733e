/*
 * Looks a render key up, runs the parse hook on a miss and stores the blocks under that same key.
 * The key alone decides a hit: text, style, prose flag and budget are not compared with the stored
 * entry, so whatever changes the blocks must be in the key or be the same for all callers.
 */
#include "Models/Markdown/MarkdownRenderCache.h"

#include "Models/Markdown/ReportDocumentParser.h"
#include "Models/Text/Utf8Length.h"

MarkdownRenderCache::MarkdownRenderCache(Parser parser)
    : m_parser(std::move(parser)), m_cache(entryLimit, costLimit)
{
}

MarkdownRenderCache& MarkdownRenderCache::shared()
{
    static MarkdownRenderCache cache;
    return cache;
}

MarkdownRenderCache::Parser MarkdownRenderCache::defaultParser()
{
    return [](const QString& text, MarkdownPresentationStyle style, bool readableProse,
              std::optional<qsizetype> shownCost) {
        return ReportDocumentParser::blocks(text, style, readableProse, shownCost);
    };
}

MarkdownRenderCache::Blocks MarkdownRenderCache::blocks(const QString& text, const QString& key,
                                                        MarkdownPresentationStyle style, bool readableProse,
                                                        std::optional<qsizetype> shownCost)
{
    if (auto hit = m_cache.find(key))
        return *hit;
    Blocks parsed = m_parser(text, style, readableProse, shownCost);
    // The charge follows the source text, not the blocks, so a result cut short by `shownCost`
    // costs as much as a full one.
    m_cache.insert(key, parsed, cost(text));
    return parsed;
}

bool MarkdownRenderCache::warm(const QString& text, const QString& key, MarkdownPresentationStyle style,
                               bool readableProse, std::optional<qsizetype> shownCost)
{
    if (m_cache.contains(key))
        return false;
    m_cache.insert(key, m_parser(text, style, readableProse, shownCost), cost(text));
    return true;
}

QString MarkdownRenderCache::styleWord(MarkdownPresentationStyle style)
{
    return style == MarkdownPresentationStyle::report ? QStringLiteral("report") : QStringLiteral("plain");
}

QString MarkdownRenderCache::renderKey(const std::optional<QString>& cacheKey, MarkdownPresentationStyle style,
                                       const QString& text, bool readableProse)
{
    // A given key replaces style and text alike, so the style must already be in it, as messageKey
    // sees to: "report|k" becomes "report|k|rp" for readable prose.
    QString key = cacheKey ? *cacheKey : styleWord(style) + u'|' + text;
    if (readableProse)
        key += QStringLiteral("|rp");
    return key;
}

QString MarkdownRenderCache::messageKey(MarkdownPresentationStyle style, const QString& bubbleKey)
{
    return styleWord(style) + u'|' + bubbleKey;
}

qint64 MarkdownRenderCache::cost(QStringView text)
{
    // The floor of 1 keeps an empty text from being stored free of charge.
    return qMax<qint64>(1, 4 * Utf8Length::of(text));
}
