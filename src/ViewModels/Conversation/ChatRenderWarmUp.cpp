#include "ViewModels/Conversation/ChatRenderWarmUp.h"

#include "Models/Transcript/MarkdownRenderCache.h"
#include "Models/Transcript/MessagePresentationResolver.h"

#include <QThreadPool>

#include <algorithm>

namespace ChatRenderWarmUp {

void warm(const QList<ChatMessage>& messages, ChatSurface surface)
{
    if (messages.isEmpty())
        return;
    QThreadPool::globalInstance()->start([messages, surface] { prepare(messages, surface); });
}

void warmTail(const QList<ChatMessage>& messages, ChatSurface surface)
{
    warm(messages.mid(std::max<qsizetype>(0, messages.size() - tailLimit)), surface);
}

void prepare(const QList<ChatMessage>& messages, ChatSurface surface)
{
    for (const ChatMessage& message : messages)
        MessagePresentationResolver::cachedResolve(message, surface);
    MarkdownRenderCache::shared().prewarm(messages, surface);
}

} // namespace ChatRenderWarmUp
