#pragma once

#include "ViewModels/Voice/AudioClipCapture.h"

#include <QString>

#include <memory>

// Captures of the system microphone, from the audio capture module (AudioCaptureFactory),
// loaded on the first call on the main thread and kept for the life of the process (a
// LoadableModule).
namespace SystemAudioCapture {

// A new capture; nothing when the module cannot be loaded (then errorString() says why).
std::unique_ptr<AudioClipCapture> make();
QString errorString();
// Whether the module has been loaded (and with it Qt Multimedia).
bool isLoaded();

} // namespace SystemAudioCapture
