#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// One recording of the microphone into a file, as the system does it. A capture records
// once: `begin` starts it, `finish` completes the file, and destroying the capture ends a
// recording at once without completing anything. VoiceRecorder owns the file's name and
// its deletion; a capture only writes it.
class AudioClipCapture {
public:
    static inline const QString notStartedText = QStringLiteral("Could not start recording");

    virtual ~AudioClipCapture() = default;

    // Starts recording into `filePath`: nothing once recording runs, else the reason it
    // could not start, in words for the user.
    virtual QCoro::Task<std::optional<QString>> begin(QString filePath) = 0;
    // The time recorded so far.
    virtual double recordedSeconds() const = 0;
    // Ends the recording; returns once the file is complete, or could not be completed.
    virtual QCoro::Task<void> finish() = 0;
};
