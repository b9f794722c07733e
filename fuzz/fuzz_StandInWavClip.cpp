// The stand-in's reading of an uploaded WAV clip: any bytes read or are refused without
// reading past their end, and what reads describes a clip that is really there.
#include "FuzzInput.h"
#include "StandInWavClip.h"

#include <string_view>

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto clip = StandInWavClip::read(bytes);
    if (!clip)
        return 0;
    require(bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE");
    require(clip->channels >= 1 && clip->sampleRate >= 1);
    require(clip->bitsPerSample == 8 || clip->bitsPerSample == 16 || clip->bitsPerSample == 24
            || clip->bitsPerSample == 32);
    require(clip->heldBytes >= 0 && clip->heldBytes <= clip->declaredBytes);
    require(size_t(clip->heldBytes) <= size);
    require(clip->heldSeconds() >= 0 && clip->heldSeconds() <= clip->declaredSeconds());
    return 0;
}
