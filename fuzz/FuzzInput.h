#pragma once

#include <QString>

#include <cstdint>
#include <cstdlib>

// The text a fuzz input stands for: UTF-8, or, after a leading 0xFF byte (never part of
// UTF-8), raw UTF-16 code units in little-endian order, unpaired surrogates included.
namespace FuzzInput {

inline QString text(const uint8_t* data, size_t size)
{
    if (size > 0 && data[0] == 0xFF) {
        QString out;
        out.reserve(qsizetype(size / 2));
        for (size_t i = 1; i + 1 < size; i += 2)
            out.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
        return out;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Stops the run (a crash for the fuzzer) when a property does not hold.
inline void require(bool holds)
{
    if (!holds)
        std::abort();
}

// Whether the pattern engine can read the text at all (it matches nothing otherwise), and
// the text is short enough for the literal patterns' backtracking.
inline bool comparable(const QString& text)
{
    return text.size() <= 1024 && QStringView(text).isValidUtf16();
}

} // namespace FuzzInput
