#pragma once

#include "ViewModels/Voice/AudioCaptureFactory.h"

#include <QObject>

// The audio capture module's entry: the factory SystemAudioCapture finds in it.
class MediaAudioCapturePlugin : public QObject, public AudioCaptureFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AudioCaptureFactory_iid)
    Q_INTERFACES(AudioCaptureFactory)
public:
    std::unique_ptr<AudioClipCapture> makeCapture() override;
};
