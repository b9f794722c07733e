#pragma once

#include "ViewModels/Voice/AudioClipCapture.h"

#include <QtPlugin>

#include <memory>

// What the audio capture module makes: captures of the system microphone (MediaAudioCapture).
// That module, a library of its own that SystemAudioCapture loads with the first recording,
// holds everything that uses Qt Multimedia, which would otherwise load the sound system at
// every start though most sessions never record.
class AudioCaptureFactory {
public:
    virtual ~AudioCaptureFactory() = default;

    virtual std::unique_ptr<AudioClipCapture> makeCapture() = 0;
};

#define AudioCaptureFactory_iid "com.orvane.desktop.AudioCaptureFactory/1"
Q_DECLARE_INTERFACE(AudioCaptureFactory, AudioCaptureFactory_iid)
