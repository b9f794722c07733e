#pragma once

#include "ViewModels/Voice/AudioClipCapture.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QFile>

#include <memory>

class QAudioSource;
class QIODevice;

// The system microphone recorded into a WAV file of 16-bit PCM in one channel, at 16 kHz
// when the microphone offers it (else at the microphone's own rate). The samples come from
// the sound system as they are captured and are written as they come; a microphone with
// more channels or another sample type is mixed down to one channel of 16-bit samples. The
// recorded time is the count of samples captured, and the finished file's header declares
// exactly that many. The default input device is the microphone; without one the recording
// does not start.
class MediaAudioCapture final : public AudioClipCapture {
public:
    static inline const QString noMicrophoneText = QStringLiteral("No microphone is available");
    static constexpr int clipSampleRate = 16000;

    MediaAudioCapture();
    ~MediaAudioCapture() override;

    QCoro::Task<std::optional<QString>> begin(QString filePath) override;
    double recordedSeconds() const override;
    QCoro::Task<void> finish() override;

private:
    // Writes the samples captured so far to the file, as one channel of 16-bit samples.
    void takeSamples();
    void endCapture();

    QFile m_file;
    QAudioFormat m_format;
    QByteArray m_pending; // bytes of a frame that has not fully arrived yet
    qint64 m_frames = 0;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_stream = nullptr; // the source's own
    QMetaObject::Connection m_arrivals;
};
