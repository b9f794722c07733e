/*
 * Hands each caller a new playback of its own, not yet playing.
 */
#include "ViewModels/Voice/MediaSamplePlaybackPlugin.h"

#include "ViewModels/Voice/MediaSamplePlayback.h"

std::unique_ptr<SamplePlayback> MediaSamplePlaybackPlugin::makePlayback()
{
    return std::make_unique<MediaSamplePlayback>();
}
