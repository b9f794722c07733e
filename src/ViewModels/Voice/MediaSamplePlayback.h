#pragma once

#include "ViewModels/Voice/SamplePlayback.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QMediaPlayer>
#include <QObject>

// A clip played on the default sound output by Qt Multimedia, straight from memory: the
// player reads the bytes from a buffer the playback holds. A clip the player cannot decode
// (its media invalid, or a format error) is reported once through `failed`; other errors of
// the sound system (no output device) are logged, since the clip itself was fine.
class MediaSamplePlayback final : public QObject, public SamplePlayback {
    Q_OBJECT
public:
    MediaSamplePlayback();
    ~MediaSamplePlayback() override;

    void play(QByteArray clip, Failed failed) override;

    QMediaPlayer& player() { return m_player; }

private:
    void fail();

    // Declared before the player, so that the player goes first and never reads a buffer
    // that is gone.
    QBuffer m_buffer;
    QAudioOutput m_output;
    QMediaPlayer m_player;
    Failed m_failed;
};
