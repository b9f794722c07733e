#pragma once

#include "Core/Foundation/Lifetime.h"
#include "ViewModels/Voice/AudioClipCapture.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// Records one short voice clip at a time into a temporary file and hands its bytes to the
// owner when the recording ends. Counts the recorded time every 0.2 s and ends a recording
// by itself at 120 s. The file ("qx-voice-<UUID>.wav" in the temporary folder) is deleted
// however the recording ends: stopped, cancelled, failed to start, stopped by the cap, or
// the recorder destroyed.
class VoiceRecorder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged)
public:
    using CaptureFactory = std::function<std::unique_ptr<AudioClipCapture>()>;
    using AutoStop = std::function<void(std::optional<QByteArray>)>;

    static constexpr int tickMs = 200;
    static constexpr double capSeconds = 120.0;
    // A clip file larger than this is not read (two minutes of speech are far smaller).
    static constexpr qint64 maxClipBytes = 32 * 1024 * 1024;

    // Records the system microphone (SystemAudioCapture) into the system's temporary folder.
    explicit VoiceRecorder(QObject* parent = nullptr);
    // Records with captures from `factory` into `folder`; a factory that makes no capture
    // fails the start with AudioClipCapture::notStartedText.
    VoiceRecorder(CaptureFactory factory, QString folder, QObject* parent = nullptr);
    ~VoiceRecorder() override;

    static QString clipFileName(const QUuid& id);

    bool isRecording() const { return m_isRecording; }
    // The recorded time of the running recording; keeps its last value after the end
    // until the next start.
    double elapsed() const { return m_elapsed; }
    // Why the last start failed, in words for the user.
    const QString& failureText() const { return m_failureText; }

    // Called after the cap ended a recording, with the clip's bytes (none when the file
    // could not be read). Set it before start().
    void setOnAutoStop(AutoStop onAutoStop) { m_onAutoStop = std::move(onAutoStop); }

    // Starts a new recording; true once it runs. False, with failureText() saying why,
    // when the microphone is missing or refuses, or when a recording already runs (which
    // then goes on).
    QCoro::Task<bool> start();
    // Ends the recording; the clip's bytes once the file is complete, none when nothing
    // was recording or the file could not be read.
    QCoro::Task<std::optional<QByteArray>> stop();
    // Ends the recording and throws the clip away.
    void cancel();

Q_SIGNALS:
    void isRecordingChanged();
    void elapsedChanged();

private:
    void tick();
    QCoro::Task<void> stopByCap();
    // Takes the running recording out of the recorder (which is idle afterwards).
    std::pair<std::unique_ptr<AudioClipCapture>, QString> takeRecording();
    static std::optional<QByteArray> readClip(const QString& path);
    void setRecording(bool recording);
    void setElapsed(double seconds);

    CaptureFactory m_factory;
    QString m_folder;
    std::unique_ptr<AudioClipCapture> m_capture;
    QString m_file;
    QTimer m_timer;
    AutoStop m_onAutoStop;
    bool m_isRecording = false;
    bool m_starting = false;
    // Counts recordings ended: a start that was cancelled before it began notices it.
    quint64 m_generation = 0;
    double m_elapsed = 0;
    QString m_failureText;
    Lifetime m_lifetime;
};
