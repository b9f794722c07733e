#pragma once

#include "ViewModels/Voice/SamplePlayback.h"

#include <QString>

#include <memory>

// Playbacks on the system's sound output, from the audio playback module
// (SamplePlaybackFactory), loaded on the first call on the main thread and kept for the life
// of the process (a LoadableModule).
namespace SystemSamplePlayback {

// A new playback; nothing when the module cannot be loaded (then errorString() says why).
std::unique_ptr<SamplePlayback> make();
QString errorString();
// Whether the module has been loaded (and with it Qt Multimedia).
bool isLoaded();

} // namespace SystemSamplePlayback
