#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// How the bytes of a file the owner gives us become text: a file for memory, or a list of
// contacts to import. A UTF-16 or UTF-32 byte-order mark names the encoding; else a file that
// holds a NUL byte is no text; else UTF-8 (an initial byte-order mark is dropped; one invalid
// sequence fails it); else an 8-bit code page, one character per byte: Windows-1251 when the
// bytes above 127 mostly come in runs, as the letters of Cyrillic words do, else Windows-1252
// (the bytes either leaves undefined read as the control characters of the same value).
// Safe on any thread.
namespace MemoryTextDecoding {

// How many bytes above 127 in a row make a run of Cyrillic letters.
inline constexpr qsizetype minCyrillicRun = 3;

// None when the bytes are no text.
std::optional<QString> decode(const QByteArray& bytes);

// Whether more than half of the bytes above 127 lie in runs of at least `minCyrillicRun`.
bool looksCyrillic(QByteArrayView bytes);

} // namespace MemoryTextDecoding
