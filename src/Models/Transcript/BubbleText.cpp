#include "Models/Transcript/BubbleText.h"

#include "Models/Chat/ChatMessageTextLength.h"
#include "Models/Text/Graphemes.h"
#include "Models/Transcript/MessageChoices.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Transcript/PresentationCache.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

using Prepared = BubbleText::Prepared;

// Found by the message's identifier; an entry remembers the role, content and metadata it
// was made from (they decide the text), so a message edited in place is told from the one
// prepared. While the message is unchanged its texts share their data with the stored
// ones and the check compares pointers: a hit reads none of a long text. (The bubble text
// is the same on every surface.)
using PreparedCache = SizedPresentationCache<Prepared>;

PreparedCache& cache()
{
    static PreparedCache memo(BubbleText::cacheCountLimit, BubbleText::cacheCostLimit);
    return memo;
}

PreparedCache::Source sourceOf(const ChatMessage& message)
{
    return {message.role, message.content, message.metadata.raw};
}

} // namespace

std::optional<Prepared> BubbleText::held(const ChatMessage& message)
{
    return cache().find(PresentationKey{message.id, ChatSurface::solo}, sourceOf(message));
}

Prepared BubbleText::prepared(const ChatMessage& message)
{
    const PresentationKey id{message.id, ChatSurface::solo};
    PreparedCache::Source source = sourceOf(message);
    if (std::optional<Prepared> hit = cache().find(id, source))
        return *hit;
    const QString display = MessagePresentationResolver::displayText(message);
    QString text = display;
    // The option line is read once per message text: the answer bars read the same parse.
    if (message.role != QLatin1String("user")) {
        if (std::optional<ChatChoiceParse::Result> parsed = MessageChoices::of(message))
            text = std::move(parsed->text);
    }
    const quint64 fingerprint = qHash(QStringView(display), size_t(0));
    QString key = QString::number(message.id) + QLatin1Char(':') + QString::number(ChatMessageTextLength::of(message))
        + QLatin1Char(':') + QString::number(fingerprint, 16);
    // A long text is kept among the few long ones: a bubble asks for its text and key more than
    // once, and each time would read it all.
    const qint64 cost = std::max<qint64>(1, qint64(sizeof(QChar)) * text.size());
    Prepared entry{BubbleText{text, Graphemes::count(text)}, std::move(key)};
    cache().insert(id, std::move(source), entry, cost);
    return entry;
}

QString BubbleText::key(const ChatMessage& message)
{
    return prepared(message).key;
}

BubbleText BubbleText::of(const ChatMessage& message)
{
    return prepared(message).box;
}

QString BubbleText::foldedPrefix(const QString& text)
{
    const QString prefix = Graphemes::left(text, foldCut);
    const qsizetype lastBreak = prefix.lastIndexOf(QLatin1Char('\n'));
    return lastBreak > 0 ? prefix.left(lastBreak) : prefix;
}

qsizetype BubbleText::cachedCount()
{
    return cache().count();
}

void BubbleText::clearCache()
{
    cache().clear();
}
