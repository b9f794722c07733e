#include "Models/Chat/ChatMessageTextLength.h"

#include "Models/Text/Utf8Length.h"

namespace ChatMessageTextLength {

namespace {

// `measure` of the displayed text, summed over its parts and the "\n\n" between them (two
// bytes or two units alike) without joining them, else of the content.
template <class Measure>
qint64 summed(const ChatMessage& message, Measure measure)
{
    const auto parts = MessageMetadata::textList(message.metadata.raw, QStringLiteral("msg_parts"));
    if (!parts || parts->isEmpty())
        return measure(message.content);
    qint64 total = 2 * (parts->size() - 1);
    for (const auto& part : *parts)
        total += measure(part);
    return total;
}

} // namespace

qint64 of(const ChatMessage& message)
{
    return summed(message, [](QStringView text) { return Utf8Length::of(text); });
}

qint64 heldBytes(const ChatMessage& message)
{
    return qint64(sizeof(QChar)) * summed(message, [](QStringView text) { return qint64(text.size()); });
}

} // namespace ChatMessageTextLength
