#pragma once

#include <QByteArray>

// The 44-byte header of a RIFF/WAVE file of 16-bit signed little-endian PCM in one
// channel, declaring `dataBytes` of samples after it. The header of a recording's clip is
// written first with no samples and again, over the first one, when the recording ends.
namespace WavHeader {

inline constexpr int size = 44;
inline constexpr int bytesPerSample = 2;

// Sizes past what a RIFF file can declare are capped at its limit.
QByteArray pcm16Mono(int sampleRate, qint64 dataBytes);

} // namespace WavHeader
