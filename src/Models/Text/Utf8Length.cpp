#include "Models/Text/Utf8Length.h"

#include <QChar>

namespace Utf8Length {

qint64 of(QStringView text)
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

} // namespace Utf8Length
