#include "Models/Memory/MemoryTextDecoding.h"

#include <QStringDecoder>

#include <array>

namespace {

std::optional<QString> decodeStrictly(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding); // drops an initial byte-order mark
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QStringConverter::Encoding> encodingOfMark(QByteArrayView bytes)
{
    const auto startsWith = [&](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char b : mark)
            if (static_cast<unsigned char>(bytes[i++]) != b)
                return false;
        return true;
    };
    // The four-byte marks first: UTF-32 LE begins with the UTF-16 LE mark.
    if (startsWith({0xFF, 0xFE, 0x00, 0x00}))
        return QStringConverter::Utf32LE;
    if (startsWith({0x00, 0x00, 0xFE, 0xFF}))
        return QStringConverter::Utf32BE;
    if (startsWith({0xFF, 0xFE}))
        return QStringConverter::Utf16LE;
    if (startsWith({0xFE, 0xFF}))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// Windows-1252 from 0x80 to 0x9F; the bytes it leaves undefined keep their own value.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? windows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

} // namespace

std::optional<QString> MemoryTextDecoding::decode(const QByteArray& bytes)
{
    if (const auto encoding = encodingOfMark(bytes))
        return decodeStrictly(*encoding, bytes);
    // NUL is valid UTF-8, yet no text file holds one: a binary file, or UTF-16 without its
    // mark, is no text rather than a run of U+0000s.
    if (bytes.contains('\0'))
        return std::nullopt;
    if (auto text = decodeStrictly(QStringConverter::Utf8, bytes))
        return text;
    return fromWindows1252(bytes);
}
