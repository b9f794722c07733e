/*
 * Fills the Markdown cache ahead of drawing and builds the key for looking a message up. The two
 * functions meet only in that key: one takes its message part from the prepared bubble, the other
 * from BubbleText::key, so both must agree or warmed entries go unused.
 */
#include "Models/Transcript/MessageRenderCache.h"

#include "Models/Markdown/MarkdownDisplayBudget.h"
#include "Models/Markdown/MarkdownSyntax.h"
#include "Models/Transcript/BubbleText.h"
#include "Models/Transcript/MessagePresentationResolver.h"

namespace MessageRenderCache {

void prewarm(MarkdownRenderCache& cache, const QList<ChatMessage>& messages, ChatSurface surface)
{
    for (const ChatMessage& message : messages) {
        // Tested first, so other roles are never classified or prepared.
        if (message.role != u"assistant")
            continue;
        const MessageVariant variant = MessagePresentationResolver::cachedVariant(message, surface);
        if (variant != MessageVariant::plain && variant != MessageVariant::report)
            continue;
        // The text the bubble draws: without the "OPTIONS" line the reply may end with.
        const BubbleText::Prepared bubble = BubbleText::prepared(message);
        const QString& text = bubble.box.text;
        // Trimming serves this test only; the key and the parse take the untrimmed text.
        if (MarkdownSyntax::trimBlanks(text).isEmpty())
            continue;
        // Only plain and report get this far; another variant let through above would be styled
        // plain.
        const MarkdownPresentationStyle style =
            variant == MessageVariant::report ? MarkdownPresentationStyle::report : MarkdownPresentationStyle::plain;
        // Only the part a bubble's view parses first (MarkdownDisplayBudget), under its key.
        cache.warm(MarkdownDisplayBudget::parsedPart(text, 1),
                   MarkdownRenderCache::renderKey(MarkdownRenderCache::messageKey(style, bubble.key), style, text, true),
                   style, true, MarkdownDisplayBudget::shownCost(1));
    }
}

QString messageKey(MarkdownPresentationStyle style, const ChatMessage& message)
{
    return MarkdownRenderCache::messageKey(style, BubbleText::key(message));
}

} // namespace MessageRenderCache
