#pragma once

#include <QByteArray>

#include <functional>

// One short spoken clip played from memory, as the system plays it. A playback plays once:
// `play` starts it, and destroying the playback stops the sound at once and calls nothing
// after. SystemSamplePlayback makes the system's; tests make their own.
class SamplePlayback {
public:
    using Failed = std::function<void()>;

    virtual ~SamplePlayback() = default;

    // Starts playing `clip` (MP3 bytes). When the clip turns out not to play (it is no audio
    // the system can decode), `failed` is called once, later, from the event loop.
    virtual void play(QByteArray clip, Failed failed) = 0;
};
