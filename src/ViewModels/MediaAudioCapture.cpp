#include "ViewModels/MediaAudioCapture.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCoroSignal>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QUrl>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// How long the system may take to start or to complete a file before the capture gives up
// waiting; it answers within a fraction of a second when it works at all.
constexpr auto systemAnswerTime = 5s;

} // namespace

MediaAudioCapture::MediaAudioCapture() = default;

MediaAudioCapture::~MediaAudioCapture()
{
    // The pipeline is torn down with the recorder; the session must not point at a freed input.
    m_session.setAudioInput(nullptr);
}

QCoro::Task<std::optional<QString>> MediaAudioCapture::begin(QString filePath)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        co_return noMicrophoneText;
    m_input = std::make_unique<QAudioInput>(device);
    m_session.setAudioInput(m_input.get());
    m_session.setRecorder(&m_recorder);

    QMediaFormat format(QMediaFormat::Mpeg4Audio);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    m_recorder.setMediaFormat(format);
    m_recorder.setAudioChannelCount(1);
    m_recorder.setAudioSampleRate(44100);
    m_recorder.setEncodingMode(QMediaRecorder::ConstantQualityEncoding);
    m_recorder.setQuality(QMediaRecorder::NormalQuality);
    m_recorder.setOutputLocation(QUrl::fromLocalFile(filePath));
    m_recorder.record();

    while (m_recorder.error() == QMediaRecorder::NoError
           && m_recorder.recorderState() != QMediaRecorder::RecordingState) {
        auto changed = qCoro(&m_recorder, &QMediaRecorder::recorderStateChanged, systemAnswerTime);
        if (!co_await changed)
            break;
    }
    if (m_recorder.recorderState() == QMediaRecorder::RecordingState && m_recorder.error() == QMediaRecorder::NoError)
        co_return std::nullopt;
    const QString reason = m_recorder.errorString();
    co_return reason.isEmpty() ? notStartedText : reason;
}

double MediaAudioCapture::recordedSeconds() const
{
    return double(m_recorder.duration()) / 1000.0;
}

QCoro::Task<void> MediaAudioCapture::finish()
{
    if (m_recorder.recorderState() == QMediaRecorder::StoppedState)
        co_return;
    m_recorder.stop();
    // The file is complete once the recorder reports it has stopped.
    while (m_recorder.recorderState() != QMediaRecorder::StoppedState) {
        auto changed = qCoro(&m_recorder, &QMediaRecorder::recorderStateChanged, systemAnswerTime);
        if (!co_await changed)
            co_return;
    }
}
