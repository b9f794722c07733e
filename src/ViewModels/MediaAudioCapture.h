#pragma once

#include "ViewModels/AudioClipCapture.h"

#include <QMediaCaptureSession>
#include <QMediaRecorder>

#include <memory>

class QAudioInput;

// The system microphone recorded by Qt Multimedia into an MPEG-4 file of AAC audio at the
// encoder's normal quality, asking for one channel at 44.1 kHz (Qt 6.4's GStreamer backend
// keeps the device's own channel layout and rate instead; the service takes either). The
// default input device is the microphone; without one the recording does not start.
class MediaAudioCapture final : public AudioClipCapture {
public:
    static inline const QString noMicrophoneText = QStringLiteral("No microphone is available");
    static inline const QString notStartedText = QStringLiteral("Could not start recording");

    MediaAudioCapture();
    ~MediaAudioCapture() override;

    QCoro::Task<std::optional<QString>> begin(QString filePath) override;
    double recordedSeconds() const override;
    QCoro::Task<void> finish() override;

private:
    QMediaCaptureSession m_session;
    std::unique_ptr<QAudioInput> m_input;
    QMediaRecorder m_recorder;
};
