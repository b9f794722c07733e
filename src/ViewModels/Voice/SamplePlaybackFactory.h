#pragma once

#include "ViewModels/Voice/SamplePlayback.h"

#include <QtPlugin>

#include <memory>

// What the audio playback module makes: playbacks on the system's sound output
// (MediaSamplePlayback). That module, a library of its own that SystemSamplePlayback loads
// with the first clip, holds everything that plays sound through Qt Multimedia, which would
// otherwise load the sound system at every start though most sessions never play a clip.
class SamplePlaybackFactory {
public:
    virtual ~SamplePlaybackFactory() = default;

    virtual std::unique_ptr<SamplePlayback> makePlayback() = 0;
};

#define SamplePlaybackFactory_iid "com.orvane.desktop.SamplePlaybackFactory/1"
Q_DECLARE_INTERFACE(SamplePlaybackFactory, SamplePlaybackFactory_iid)
