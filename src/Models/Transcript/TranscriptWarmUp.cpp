#include "Models/Transcript/TranscriptWarmUp.h"

#include "Models/Markdown/MarkdownRenderCache.h"
#include "Models/Transcript/BubbleTextPreparation.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Transcript/MessageRenderCache.h"

#include <QThreadPool>

#include <memory>

namespace TranscriptWarmUp {

void warm(const QList<ChatMessage>& messages, ChatSurface surface)
{
    if (messages.isEmpty())
        return;
    // The long texts are claimed here, before the work is queued, so that a bubble made while
    // it waits or runs waits for it; they are prepared first, since bubbles wait for them.
    auto claims = std::make_shared<BubbleTextPreparation::Claims>(BubbleTextPreparation::claim(messages));
    QThreadPool::globalInstance()->start([messages, surface, claims] {
        claims->fulfil();
        prepare(messages, surface);
    });
}

void prepare(const QList<ChatMessage>& messages, ChatSurface surface)
{
    for (const ChatMessage& message : messages)
        MessagePresentationResolver::cachedResolve(message, surface);
    MessageRenderCache::prewarm(MarkdownRenderCache::shared(), messages, surface);
}

} // namespace TranscriptWarmUp
