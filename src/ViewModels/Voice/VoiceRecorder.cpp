/*
 * Drives one audio capture at a time, from opening its file to reading back the bytes. A
 * successful start() stores the capture and runs a timer; tick() publishes the elapsed time and
 * triggers stopByCap() at the limit. stop() and cancel() both go through takeRecording(), which
 * empties the recorder before anything else happens. A generation counter lets a start that is
 * still waiting notice such a call.
 */
#include "ViewModels/Voice/VoiceRecorder.h"

#include "ViewModels/Voice/SystemAudioCapture.h"

#include <QDir>
#include <QFile>

VoiceRecorder::VoiceRecorder(QObject* parent)
    : VoiceRecorder(&SystemAudioCapture::make, QDir::tempPath(), parent)
{
}

VoiceRecorder::VoiceRecorder(CaptureFactory factory, QString folder, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory))
    , m_folder(std::move(folder))
{
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &VoiceRecorder::tick);
}

VoiceRecorder::~VoiceRecorder()
{
    // With the lifetime ended and the callback dropped, a capped stop still in flight can no
    // longer report to the owner while the recorder is torn down.
    m_lifetime.end();
    m_onAutoStop = nullptr;
    cancel();
}

QString VoiceRecorder::clipFileName(const QUuid& id)
{
    return QStringLiteral("qx-voice-") + id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".wav");
}

QCoro::Task<bool> VoiceRecorder::start()
{
    // m_capture is set only after the microphone has answered, so m_starting covers the wait and
    // refuses a second start during it.
    if (m_capture || m_starting) {
        m_failureText = QStringLiteral("A recording is already running");
        co_return false;
    }
    const QString file = QDir(m_folder).filePath(clipFileName(QUuid::createUuid()));
    std::unique_ptr<AudioClipCapture> capture = m_factory();
    if (!capture) {
        m_failureText = AudioClipCapture::notStartedText;
        co_return false;
    }
    // If this reads 4 and cancel() runs during the wait, the counter becomes 5 and the start below
    // discards its capture and file.
    const quint64 generation = m_generation;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_starting = true;
    auto beginning = capture->begin(file);
    const std::optional<QString> failure = co_await beginning;
    if (!watch || failure || generation != m_generation) {
        // Not started, cancelled meanwhile, or the recorder is gone: nothing may stay behind.
        capture.reset();
        QFile::remove(file);
        if (watch) {
            m_starting = false;
            // A cancelled start leaves the text empty, which lets the caller tell it from a real
            // failure.
            m_failureText = failure.value_or(QString());
        }
        co_return false;
    }
    m_starting = false;
    m_capture = std::move(capture);
    m_file = file;
    m_failureText.clear();
    setElapsed(0);
    setRecording(true);
    m_timer.start();
    co_return true;
}

QCoro::Task<std::optional<QByteArray>> VoiceRecorder::stop()
{
    // The recording is taken out before the first suspension, so a second stop() or a timer tick
    // during the wait finds nothing to end.
    auto [capture, file] = takeRecording();
    if (!capture)
        co_return std::nullopt;
    auto finishing = capture->finish();
    co_await finishing;
    capture.reset();
    std::optional<QByteArray> clip = readClip(file);
    QFile::remove(file);
    co_return clip;
}

void VoiceRecorder::cancel()
{
    auto [capture, file] = takeRecording();
    capture.reset(); // stops writing before the file goes
    if (!file.isEmpty())
        QFile::remove(file);
}

void VoiceRecorder::tick()
{
    if (!m_capture)
        return;
    setElapsed(m_capture->recordedSeconds());
    if (m_elapsed >= capSeconds) {
        auto stopping = stopByCap(); // runs on by itself
    }
}

QCoro::Task<void> VoiceRecorder::stopByCap()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto stopping = stop();
    std::optional<QByteArray> clip = co_await stopping;
    if (watch && m_onAutoStop) {
        // The copy stays valid while it runs, even if the callback installs another one.
        const AutoStop onAutoStop = m_onAutoStop;
        onAutoStop(std::move(clip));
    }
}

std::pair<std::unique_ptr<AudioClipCapture>, QString> VoiceRecorder::takeRecording()
{
    // Counted even when nothing is recording, because that is how a start still waiting for the
    // microphone learns that it was cancelled.
    ++m_generation;
    m_timer.stop();
    auto taken = std::make_pair(std::move(m_capture), std::exchange(m_file, QString()));
    setRecording(false);
    return taken;
}

std::optional<QByteArray> VoiceRecorder::readClip(const QString& path)
{
    QFile file(path);
    // The size is checked before opening, so an oversized file is never loaded into memory.
    if (file.size() > maxClipBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void VoiceRecorder::setRecording(bool recording)
{
    if (m_isRecording == recording)
        return;
    m_isRecording = recording;
    Q_EMIT isRecordingChanged();
}

void VoiceRecorder::setElapsed(double seconds)
{
    if (m_elapsed == seconds)
        return;
    m_elapsed = seconds;
    Q_EMIT elapsedChanged();
}
