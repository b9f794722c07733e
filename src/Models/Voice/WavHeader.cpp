#include "Models/Voice/WavHeader.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

void append32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void append16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

QByteArray WavHeader::pcm16Mono(int sampleRate, qint64 dataBytes)
{
    // The RIFF size counts everything after its own field: 36 header bytes and the data.
    constexpr qint64 largest = qint64(std::numeric_limits<quint32>::max()) - (size - 8);
    const auto data = quint32(std::clamp<qint64>(dataBytes, 0, largest));
    const auto rate = quint32(std::max(sampleRate, 0));
    QByteArray out;
    out.reserve(size);
    out.append("RIFF", 4);
    append32(out, data + (size - 8));
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    append32(out, 16);                    // the format chunk's size
    append16(out, 1);                     // PCM
    append16(out, 1);                     // one channel
    append32(out, rate);                  // frames per second
    append32(out, rate * bytesPerSample); // bytes per second
    append16(out, bytesPerSample);        // bytes per frame
    append16(out, 8 * bytesPerSample);    // bits per sample
    out.append("data", 4);
    append32(out, data);
    return out;
}
