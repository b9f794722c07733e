#pragma once

// What the stand-in reads of an uploaded WAV clip: the length of sound its header declares
// and the length its bytes really hold. The transcription route refuses a clip that holds
// much less than it declares, as a recording that lost most of its sound would.

#include <QtGlobal>

#include <optional>
#include <string_view>

struct StandInWavClip {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 declaredBytes = 0; // the data chunk's size as its header gives it
    qint64 heldBytes = 0;     // the bytes of that chunk that are really there

    double declaredSeconds() const { return seconds(declaredBytes); }
    double heldSeconds() const { return seconds(heldBytes); }

    // Nothing unless `bytes` is a RIFF/WAVE file of integer PCM whose format chunk comes
    // before its data chunk.
    static std::optional<StandInWavClip> read(std::string_view bytes);

private:
    double seconds(qint64 bytes) const;
};
