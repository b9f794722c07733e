#include "ViewModels/Voice/MediaSamplePlayback.h"

#include <QUrl>

#include <utility>

MediaSamplePlayback::MediaSamplePlayback()
{
    m_player.setAudioOutput(&m_output);
    // Queued: the owner hears of a failure from the event loop, never from inside the
    // player's own signal, and may destroy the playback then.
    connect(
        &m_player, &QMediaPlayer::errorOccurred, this,
        [this](QMediaPlayer::Error error, const QString& text) {
            if (error == QMediaPlayer::FormatError)
                fail();
            else if (error != QMediaPlayer::NoError)
                qWarning("a clip could not be played: %s", qPrintable(text));
        },
        Qt::QueuedConnection);
    connect(
        &m_player, &QMediaPlayer::mediaStatusChanged, this,
        [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::InvalidMedia)
                fail();
        },
        Qt::QueuedConnection);
}

MediaSamplePlayback::~MediaSamplePlayback()
{
    m_failed = nullptr;
    m_player.stop();
}

void MediaSamplePlayback::play(QByteArray clip, Failed failed)
{
    m_failed = std::move(failed);
    m_buffer.setData(clip);
    m_buffer.open(QIODevice::ReadOnly);
    // The name only tells the player what kind of bytes the buffer holds.
    m_player.setSourceDevice(&m_buffer, QUrl(QStringLiteral("sample.mp3")));
    m_player.play();
}

void MediaSamplePlayback::fail()
{
    if (Failed failed = std::exchange(m_failed, nullptr))
        failed();
}
