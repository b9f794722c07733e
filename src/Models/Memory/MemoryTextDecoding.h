#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How the bytes of a file given to memory become text. A UTF-16 or UTF-32 byte-order mark
// names the encoding; else a file that holds a NUL byte is no text; else UTF-8 (an initial
// byte-order mark is dropped; one invalid sequence fails it); else every byte is read as
// Windows-1252 (the five bytes it leaves undefined as the control characters of the same
// value). Safe on any thread.
namespace MemoryTextDecoding {
std::optional<QString> decode(const QByteArray& bytes);
} // namespace MemoryTextDecoding
