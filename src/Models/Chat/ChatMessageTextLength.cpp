#include "Models/Chat/ChatMessageTextLength.h"

namespace ChatMessageTextLength {

qint64 utf8Length(QStringView text)
{
    // A first pass the compiler can vectorise (fixed chunks, narrow counters): one byte per
    // unit, one more from U+0080, one more from U+0800 (a surrogate counts three, as U+FFFD
    // does). Only a text that holds a surrogate is read again, each valid pair then
    // counting four in all.
    const qsizetype n = text.size();
    const char16_t* units = text.utf16();
    constexpr qsizetype chunk = 64;
    qint64 extra = 0;
    unsigned surrogates = 0;
    qsizetype at = 0;
    for (; at + chunk <= n; at += chunk) {
        unsigned short more = 0;
        unsigned short pairs = 0;
        for (qsizetype k = 0; k < chunk; ++k) {
            const char16_t c = units[at + k];
            more += (c >= 0x80) + (c >= 0x800);
            pairs |= (c & 0xF800) == 0xD800;
        }
        extra += more;
        surrogates |= pairs;
    }
    for (; at < n; ++at) {
        const char16_t c = units[at];
        extra += (c >= 0x80) + (c >= 0x800);
        surrogates |= (c & 0xF800) == 0xD800;
    }
    if (!surrogates)
        return n + extra;
    qint64 bytes = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3; // the rest of the basic plane; a lone surrogate is written as U+FFFD
        }
    }
    return bytes;
}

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
    return summed(message, [](QStringView text) { return utf8Length(text); });
}

qint64 heldBytes(const ChatMessage& message)
{
    return qint64(sizeof(QChar)) * summed(message, [](QStringView text) { return qint64(text.size()); });
}

} // namespace ChatMessageTextLength
