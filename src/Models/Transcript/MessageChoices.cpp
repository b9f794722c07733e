#include "Models/Transcript/MessageChoices.h"

#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Transcript/PresentationCache.h"

namespace MessageChoices {

namespace {

using Memo = BasicPresentationCache<std::optional<ChatChoiceParse::Result>>;

Memo& memo()
{
    static Memo cache(cacheCountLimit, cacheCostLimit);
    return cache;
}

} // namespace

std::optional<ChatChoiceParse::Result> of(const ChatMessage& message)
{
    const PresentationKey id{message.id, ChatSurface::solo};
    Memo::Source source{message.role, message.content, message.metadata.raw};
    if (std::optional<std::optional<ChatChoiceParse::Result>> hit = memo().find(id, source))
        return *hit;
    std::optional<ChatChoiceParse::Result> parsed =
        ChatChoiceParse::parse(MessagePresentationResolver::displayText(message), message.metadata.raw);
    // A text dearer than the whole memo is still kept, alone, until the next one comes: the
    // readers of one message ask one after the other.
    const qint64 cost = qBound<qint64>(1, parsed ? qint64(sizeof(QChar)) * parsed->text.size() : 1, cacheCostLimit);
    memo().insert(id, std::move(source), parsed, cost);
    return parsed;
}

void clearCache()
{
    memo().clear();
}

} // namespace MessageChoices
