/*
 * Keeps parsed Markdown blocks in a bounded cache, so that a second request under the same key
 * skips the parser. A view asks through blocks, which parses and stores on a miss; prewarm does
 * the same work ahead of drawing, going through the messages and storing by way of warm. A hit is
 * decided by the key alone: text, style, readableProse and shownCost are not compared, so a key
 * has to differ wherever those inputs would give other blocks.
 */
#include "Models/Transcript/MarkdownRenderCache.h"

#include "Models/Transcript/BubbleText.h"
#include "Models/Chat/ChatMessageTextLength.h"
#include "Models/Markdown/MarkdownDisplayBudget.h"
#include "Models/Markdown/MarkdownSyntax.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Markdown/ReportDocumentParser.h"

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
    m_cache.insert(key, parsed, cost(text));
    return parsed;
}

// Returns true only when this call ran the parser; a key already held gives false and its entry
// stays as it was.
bool MarkdownRenderCache::warm(const QString& text, const QString& key, MarkdownPresentationStyle style,
                               bool readableProse, std::optional<qsizetype> shownCost)
{
    if (m_cache.contains(key))
        return false;
    m_cache.insert(key, m_parser(text, style, readableProse, shownCost), cost(text));
    return true;
}

void MarkdownRenderCache::prewarm(const QList<ChatMessage>& messages, ChatSurface surface)
{
    for (const ChatMessage& message : messages) {
        if (message.role != u"assistant")
            continue;
        // Asking for the variant also fills the resolver's shared caches for this surface, so
        // later questions about the same message find it there.
        const MessageVariant variant = MessagePresentationResolver::cachedVariant(message, surface);
        if (variant != MessageVariant::plain && variant != MessageVariant::report)
            continue;
        // The text the bubble draws: without the "OPTIONS" line the reply may end with.
        const BubbleText::Prepared bubble = BubbleText::prepared(message);
        const QString& text = bubble.box.text;
        if (MarkdownSyntax::trimBlanks(text).isEmpty())
            continue;
        const MarkdownPresentationStyle style =
            variant == MessageVariant::report ? MarkdownPresentationStyle::report : MarkdownPresentationStyle::plain;
        // Only the part a bubble's view parses first (MarkdownDisplayBudget), under its key.
        warm(MarkdownDisplayBudget::parsedPart(text, 1), renderKey(messageKey(style, bubble.key), style, text, true),
             style, true, MarkdownDisplayBudget::shownCost(1));
    }
}

QString MarkdownRenderCache::styleWord(MarkdownPresentationStyle style)
{
    return style == MarkdownPresentationStyle::report ? QStringLiteral("report") : QStringLiteral("plain");
}

QString MarkdownRenderCache::renderKey(const std::optional<QString>& cacheKey, MarkdownPresentationStyle style,
                                       const QString& text, bool readableProse)
{
    // Without a cache key the whole text becomes the key: plain style, text "Hi" and readable
    // prose give "plain|Hi|rp". The suffix keeps the two readings of one text apart.
    QString key = cacheKey ? *cacheKey : styleWord(style) + u'|' + text;
    if (readableProse)
        key += QStringLiteral("|rp");
    return key;
}

QString MarkdownRenderCache::messageKey(MarkdownPresentationStyle style, const ChatMessage& message)
{
    return messageKey(style, BubbleText::key(message));
}

QString MarkdownRenderCache::messageKey(MarkdownPresentationStyle style, const QString& bubbleKey)
{
    // The style word leads, so a reply that turns from plain to report gets a new key instead of
    // the blocks parsed in its former style.
    return styleWord(style) + u'|' + bubbleKey;
}

qint64 MarkdownRenderCache::cost(QStringView text)
{
    // Four units per UTF-8 byte, so "abc" costs 12; the floor of 1 keeps an empty text from being
    // free.
    return qMax<qint64>(1, 4 * ChatMessageTextLength::utf8Length(text));
}
