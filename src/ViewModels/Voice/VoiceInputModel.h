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

class ChatViewModel;

// The composer's dictation. A click on the microphone records until the pill is clicked,
// and the transcript goes out at once as the user's message; holding Shift records until
// it is let go, and the transcript is appended to the draft. A recording that reaches the
// recorder's cap ends by itself and goes where its start said. Every text for the user
// goes to the chat's error; a clip of fewer than 1,500 bytes is never uploaded.
//
// In hold mode only a clip too short to transcribe passes in silence: a recording that
// gives no clip, an empty transcript and a failed transcription show their text as in
// click mode, because the clip is gone by then and the user would lose the speech unseen.
class VoiceInputModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isTranscribing READ isTranscribing NOTIFY isTranscribingChanged)
    Q_PROPERTY(bool isStarting READ isStarting NOTIFY isStartingChanged)
public:
    static constexpr qsizetype minClipBytes = 1500;
    // The recorder's clips are WAV files (MediaAudioCapture) and are announced as such.
    static inline const QString uploadName = QStringLiteral("voice.wav");
    static inline const QString uploadMime = QStringLiteral("audio/wav");
    static inline const QString recordingFailedText = QStringLiteral("Recording failed");
    static inline const QString tooShortText = QStringLiteral("Too short \u2014 hold a beat longer");
    static inline const QString nothingHeardText = QStringLiteral("Couldn't catch that \u2014 try again");
    static inline const QString noOpenAIKeyText =
        QStringLiteral("Connect OpenAI in Settings \u2192 External APIs to use voice");

    // Where the clips are transcribed.
    struct Services {
        VoiceService voice;
    };

    // `recorder` absent: the system microphone.
    VoiceInputModel(ChatViewModel& chat, Services services, std::unique_ptr<VoiceRecorder> recorder = nullptr,
                    QObject* parent = nullptr);
    ~VoiceInputModel() override;

    VoiceRecorder& recorder() const { return *m_recorder; }
    bool isTranscribing() const { return m_isTranscribing; }
    // A start was asked for and the microphone has not answered yet.
    bool isStarting() const { return m_isStarting; }
    // Whether a Shift hold may start now: nothing is transcribed, recorded or starting.
    bool canHold() const;

    // The recorded time as minutes and seconds ("0:00", "1:05"), the fraction dropped.
    static QString clockText(double seconds);
    // The text for a failed transcription: "no_openai_key" becomes the hint to connect OpenAI.
    static QString failureText(const QString& description);

    // Click: the clip is sent, whether the pill or the cap ends it.
    void startVoice();
    // Shift: the cap puts the clip into the draft.
    void startVoiceHold();
    // The pill: ends the recording, however it began, and sends the clip.
    void stopVoiceAndSend();
    // Shift let go: ends the recording and puts the clip into the draft; nothing when no
    // recording runs (the cap or a click already ended it). Let go while the microphone
    // starts, the recording ends as soon as it has begun.
    void stopVoiceIntoInput();
    // The composer left the screen: a running recording is thrown away and sends nothing.
    // A clip already being transcribed still arrives (it was asked for); destroying the
    // model drops it.
    void leave();

    QCoro::Task<void> sendVoice(std::optional<QByteArray> clip);
    QCoro::Task<void> transcribeIntoInput(std::optional<QByteArray> clip);

Q_SIGNALS:
    void isTranscribingChanged();
    void isStartingChanged();

private:
    enum class Destination { send, draft };
    QCoro::Task<void> start(Destination destination);
    QCoro::Task<void> stopInto(Destination destination);
    void deliver(Destination destination, std::optional<QByteArray> clip);
    // The trimmed transcript; none after a failure (already shown) or a cancellation.
    QCoro::Task<std::optional<QString>> transcribe(QByteArray clip);
    void setTranscribing(bool transcribing);
    void setStarting(bool starting);

    ChatViewModel& m_chat;
    VoiceService m_voice;
    std::unique_ptr<VoiceRecorder> m_recorder;
    bool m_isTranscribing = false;
    bool m_isStarting = false;
    bool m_stopWhenStarted = false; // Shift was let go while the microphone was starting
    Lifetime m_lifetime; // a transcription in flight has no one left to deliver to once it ends
};
