/*
 * Gives each caller a new microphone capture that it owns.
 */
#include "ViewModels/Voice/MediaAudioCapturePlugin.h"

#include "ViewModels/Voice/MediaAudioCapture.h"

std::unique_ptr<AudioClipCapture> MediaAudioCapturePlugin::makeCapture()
{
    return std::make_unique<MediaAudioCapture>();
}
