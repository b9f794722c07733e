#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Services/Voice/VoiceService.h"
#include "ViewModels/Voice/VoiceRecorder.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class CreateAgentViewModel;

// Dictation into the creation wizard's brief: the microphone button (tap to start, tap to
// stop) and a Shift hold both record a clip with the voice recorder, and its transcription
// is appended to the flow's brief (one space before it when the brief holds anything). The
// brief is never replaced. A clip of fewer than 1,500 bytes is dropped without a request; a
// recording that reaches the recorder's cap is transcribed like a stopped one.
//
// A failure (the microphone refused, a clip that could not be read, a failed transcription)
// shows its text in `failureText` until the next dictation starts; an empty transcription
// changes nothing. A transcription that answers after the wizard moved on still lands in the
// brief; one still running when this model goes is dropped.
class BriefDictation : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isTranscribing READ isTranscribing NOTIFY isTranscribingChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureTextChanged)
public:
    // Where the clips are transcribed.
    struct Services {
        VoiceService voice;
    };

    // `recorder` absent: the system microphone.
    BriefDictation(CreateAgentViewModel& flow, Services services, std::unique_ptr<VoiceRecorder> recorder = nullptr,
                   QObject* parent = nullptr);
    ~BriefDictation() override;

    VoiceRecorder& recorder() const { return *m_recorder; }
    bool isTranscribing() const { return m_isTranscribing; }
    const QString& failureText() const { return m_failureText; }

    // The brief with a transcription appended: the trimmed text, after one space when the
    // brief is not empty (spaces count); the brief unchanged when the text is blank.
    static QString appended(const QString& brief, const QString& transcript);
    // The generate button's rule: signed in and at least 10 characters after trimming.
    static bool isReady(const QString& brief, bool signedIn);

    // Whether a Shift hold may start a dictation: the flow is on its describe step and
    // nothing is being recorded, started or transcribed.
    bool canHold() const;

    // Starts a recording; nothing while one runs, starts or is transcribed.
    void startVoiceHold();
    // Ends the recording and transcribes it into the brief; nothing when none runs. Called
    // while the microphone is still starting, the recording ends as soon as it has begun.
    void stopVoiceIntoBrief();
    // The microphone button: stops a running recording, else starts one.
    void toggle();

    QCoro::Task<void> transcribeIntoBrief(std::optional<QByteArray> clip);

Q_SIGNALS:
    void isTranscribingChanged();
    void failureTextChanged();

private:
    QCoro::Task<void> start();
    QCoro::Task<void> stop();
    void setTranscribing(bool transcribing);
    void setFailureText(const QString& text);

    CreateAgentViewModel& m_flow;
    VoiceService m_voice;
    std::unique_ptr<VoiceRecorder> m_recorder;
    bool m_isTranscribing = false;
    bool m_isStarting = false;
    bool m_stopWhenStarted = false;
    QString m_failureText;
    Lifetime m_lifetime;
};
