#include "Models/Transcript/BubbleText.h"

#include "Models/Foundation/BoundedCache.h"
#include "Models/Chat/ChatChoiceParse.h"
#include "Models/Chat/ChatMessageTextLength.h"
#include "Models/Text/Graphemes.h"
#include "Models/Transcript/MessagePresentationResolver.h"

#include <QHashFunctions>

namespace {

BoundedCache<QString, BubbleText>& cache()
{
    static BoundedCache<QString, BubbleText> memo(BubbleText::cacheCountLimit, BubbleText::cacheCostLimit);
    return memo;
}

} // namespace

QString BubbleText::key(const ChatMessage& message)
{
    const QString text = MessagePresentationResolver::displayText(message);
    const quint64 fingerprint = qHash(QStringView(text), size_t(0));
    return QString::number(message.id) + QLatin1Char(':') + QString::number(ChatMessageTextLength::of(message))
        + QLatin1Char(':') + QString::number(fingerprint, 16);
}

BubbleText BubbleText::of(const ChatMessage& message)
{
    const QString k = key(message);
    if (std::optional<BubbleText> hit = cache().find(k))
        return *hit;
    QString text = message.content;
    if (const std::optional<QStringList> parts = message.metadata.msgParts(); parts && !parts->isEmpty())
        text = parts->join(QStringLiteral("\n\n"));
    if (message.role != QLatin1String("user")) {
        if (const std::optional<ChatChoiceParse::Result> parsed = ChatChoiceParse::parse(text, message.metadata.raw))
            text = parsed->text;
    }
    BubbleText box{text, Graphemes::count(text)};
    cache().insert(k, box, qMax<qint64>(1, 2 * ChatMessageTextLength::utf8Length(text)));
    return box;
}

QString BubbleText::foldedPrefix(const QString& text)
{
    const QString prefix = Graphemes::left(text, foldCut);
    const qsizetype lastBreak = prefix.lastIndexOf(QLatin1Char('\n'));
    return lastBreak > 0 ? prefix.left(lastBreak) : prefix;
}

QString BubbleText::toggleLabel(qsizetype count, bool expanded)
{
    if (expanded)
        return QStringLiteral("Show less");
    return QStringLiteral("Show more \u00B7 %1 chars").arg(count);
}

qsizetype BubbleText::cachedCount()
{
    return cache().count();
}

void BubbleText::clearCache()
{
    cache().clear();
}
