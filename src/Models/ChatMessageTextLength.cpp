/*
 * Measures the text of a message in UTF-8 bytes without encoding it, from the metadata's parts
 * when there are any and from the content otherwise.
 */
#include "Models/ChatMessageTextLength.h"

namespace ChatMessageTextLength {

qint64 utf8Length(QStringView text)
{
    qint64 bytes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // A surrogate pair is one character of four bytes; the extra step keeps its low half
            // from being counted again as three.
            bytes += 4;
            ++i;
        } else {
            bytes += 3; // the rest of the basic plane; a lone surrogate is written as U+FFFD
        }
    }
    return bytes;
}

qint64 of(const ChatMessage& message)
{
    const auto parts = MessageMetadata::textList(message.metadata.raw, QStringLiteral("msg_parts"));
    if (parts && !parts->isEmpty()) {
        // Two bytes for each gap between parts: parts of 3 and 4 bytes give 2 + 3 + 4 = 9. The
        // test for an empty list above keeps this from starting at -2.
        qint64 total = 2 * (parts->size() - 1);
        for (const auto& part : *parts)
            total += utf8Length(part);
        return total;
    }
    return utf8Length(message.content);
}

} // namespace ChatMessageTextLength
