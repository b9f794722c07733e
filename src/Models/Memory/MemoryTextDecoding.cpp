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

// Windows-1251 from 0x80 to 0xBF (0xC0 to 0xFF are U+0410 to U+044F in order); 0x98, which
// it leaves undefined, keeps its own value.
constexpr std::array<char16_t, 64> windows1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

QString fromWindows1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            *out++ = QChar(char16_t(b));
        else if (b < 0xC0)
            *out++ = QChar(windows1251High[b - 0x80]);
        else
            *out++ = QChar(char16_t(0x0410 + (b - 0xC0)));
    }
    return text;
}

bool isHigh(char c)
{
    return static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

bool MemoryTextDecoding::looksCyrillic(QByteArrayView bytes)
{
    // Every letter of a Cyrillic word is a byte above 127, so such bytes come in runs as long
    // as the words; a Western text has one here and there (an "ü", an "é") among ASCII letters.
    qsizetype high = 0;
    qsizetype inRuns = 0;
    qsizetype run = 0;
    const auto endRun = [&] {
        if (run >= minCyrillicRun)
            inRuns += run;
        run = 0;
    };
    for (const char c : bytes) {
        if (isHigh(c)) {
            ++high;
            ++run;
        } else {
            endRun();
        }
    }
    endRun();
    return high > 0 && inRuns * 2 > high;
}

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
    if (looksCyrillic(bytes))
        return fromWindows1251(bytes);
    return fromWindows1252(bytes);
}
