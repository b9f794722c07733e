#pragma once

#include "ViewModels/Voice/SamplePlaybackFactory.h"

#include <QObject>

// The audio playback module's entry: the factory SystemSamplePlayback finds in it.
class MediaSamplePlaybackPlugin : public QObject, public SamplePlaybackFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SamplePlaybackFactory_iid)
    Q_INTERFACES(SamplePlaybackFactory)
public:
    std::unique_ptr<SamplePlayback> makePlayback() override;
};
