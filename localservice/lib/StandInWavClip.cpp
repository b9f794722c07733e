// The stand-in's reading of a WAV clip (StandInWavClip.h).

#include "StandInWavClip.h"

#include <QtEndian>

namespace {

quint32 le32(std::string_view bytes, size_t at)
{
    // This reads from any byte offset and on a machine of either byte order. It does not check
    // bounds: the caller must know that four bytes exist from `at`.
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

quint16 le16(std::string_view bytes, size_t at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

} // namespace

std::optional<StandInWavClip> StandInWavClip::read(std::string_view bytes)
{
    // The 12 bytes are "RIFF", a size and "WAVE". The size is not compared with the real length,
    // so a cut-off file can still be read.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    StandInWavClip clip;
    bool haveFormat = false;
    size_t at = 12;
    // `at` never passes the end, which keeps this unsigned subtraction from wrapping. Eight bytes
    // are a chunk's id and size.
    while (bytes.size() - at >= 8) {
        const std::string_view id = bytes.substr(at, 4);
        const quint32 size = le32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t present = bytes.size() - body;
        if (id == "fmt ") {
            // Both tests are needed: the chunk must declare the 16 bytes read below, and they must
            // be there.
            if (size < 16 || present < 16)
                return std::nullopt;
            const quint16 format = le16(bytes, body);
            clip.channels = le16(bytes, body + 2);
            // Dropping the top bit keeps the int from turning negative. A rate of 0x80000000
            // becomes 0 and is refused below.
            clip.sampleRate = int(le32(bytes, body + 4) & 0x7fffffff);
            const quint16 blockAlign = le16(bytes, body + 12);
            clip.bitsPerSample = le16(bytes, body + 14);
            // The block size must agree with the other fields: two channels of 16 bits need 4.
            if (format != 1 || clip.channels < 1 || clip.sampleRate < 1
                || (clip.bitsPerSample != 8 && clip.bitsPerSample != 16 && clip.bitsPerSample != 24
                    && clip.bitsPerSample != 32)
                || blockAlign != clip.channels * clip.bitsPerSample / 8)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            clip.declaredBytes = size;
            // A cut-off chunk is not an error here: with 88200 bytes declared and 44100 present,
            // the clip holds 44100, and the caller judges the gap.
            clip.heldBytes = qint64(std::min<size_t>(size, present));
            return clip;
        }
        // Chunks are padded to an even size.
        const quint64 next = quint64(body) + size + (size & 1);
        // The sum is made in 64 bits so that a huge declared size cannot wrap round to an earlier
        // offset. A chunk of 5 bytes takes up 6.
        if (next > bytes.size())
            return std::nullopt;
        at = size_t(next);
    }
    return std::nullopt;
}

double StandInWavClip::seconds(qint64 bytes) const
{
    // Stereo 16-bit sound at 44100 Hz gives 176400 bytes a second. A clip with no format gives 0,
    // and the test below then avoids dividing by it.
    const qint64 perSecond = qint64(sampleRate) * channels * (bitsPerSample / 8);
    return perSecond > 0 ? double(bytes) / double(perSecond) : 0.0;
}
