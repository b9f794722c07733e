/*
 * Turns recorded speech into either a chat message or text in the draft. A start fixes the
 * destination used if the recorder ends by itself, while an explicit stop names its own; both
 * routes meet in deliver(), which picks sendVoice() or transcribeIntoInput(), and both of these
 * upload through transcribe(). The work runs in detached coroutines, so after a suspension they
 * check a lifetime watch before touching the model again. The starting and transcribing flags keep
 * a new Shift hold from overlapping with earlier work.
 */
#include "ViewModels/Voice/VoiceInputModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "ViewModels/Chat/ChatViewModel.h"

VoiceInputModel::VoiceInputModel(ChatViewModel& chat, Services services, std::unique_ptr<VoiceRecorder> recorder,
                                 QObject* parent)
    : QObject(parent)
    , m_chat(chat)
    , m_voice(std::move(services.voice))
    , m_recorder(recorder ? std::move(recorder) : std::make_unique<VoiceRecorder>())
{
}

VoiceInputModel::~VoiceInputModel()
{
    // The lifetime ends before the recording is cancelled, so a coroutine that resumes during or
    // after the teardown sees a false watch and leaves the model alone.
    m_lifetime.end();
    leave();
}

bool VoiceInputModel::canHold() const
{
    return !m_isTranscribing && !m_isStarting && !m_recorder->isRecording();
}

QString VoiceInputModel::clockText(double seconds)
{
    // 65.9 becomes 65 whole seconds and then "1:05"; zero and negative times both give "0:00".
    const int whole = seconds > 0 ? int(seconds) : 0;
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString VoiceInputModel::failureText(const QString& description)
{
    return description.contains(QLatin1String("no_openai_key")) ? noOpenAIKeyText : description;
}

void VoiceInputModel::startVoice()
{
    auto starting = start(Destination::send); // runs on by itself
}

void VoiceInputModel::startVoiceHold()
{
    auto starting = start(Destination::draft); // runs on by itself
}

void VoiceInputModel::stopVoiceAndSend()
{
    auto stopping = stopInto(Destination::send); // runs on by itself
}

void VoiceInputModel::stopVoiceIntoInput()
{
    if (m_isStarting)
        m_stopWhenStarted = true;
    // While the microphone is still starting, the call normally ends here: the flag set above is
    // what makes start() finish the stop later.
    if (!m_recorder->isRecording())
        return;
    auto stopping = stopInto(Destination::draft); // runs on by itself
}

void VoiceInputModel::leave()
{
    m_recorder->cancel();
    m_stopWhenStarted = false;
}

QCoro::Task<void> VoiceInputModel::start(Destination destination)
{
    if (m_isStarting || m_recorder->isRecording())
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // Replaces the callback of the previous start, so a clip ended by the cap goes to this
    // recording's destination and not to an earlier one's.
    m_recorder->setOnAutoStop([this, watch, destination](std::optional<QByteArray> clip) {
        if (watch)
            deliver(destination, std::move(clip));
    });
    // A release left over from an earlier start must not end this recording as soon as it begins.
    m_stopWhenStarted = false;
    setStarting(true);
    auto starting = m_recorder->start();
    const bool started = co_await starting;
    if (!watch)
        co_return;
    // Cleared before the postponed stop below; otherwise stopVoiceIntoInput() would take the
    // microphone as still starting and set the flag again.
    setStarting(false);
    if (!started) {
        // No text: the start was called off (the composer left), which is no failure.
        if (!m_recorder->failureText().isEmpty())
            m_chat.setError(m_recorder->failureText());
    } else if (std::exchange(m_stopWhenStarted, false))
        stopVoiceIntoInput();
}

QCoro::Task<void> VoiceInputModel::stopInto(Destination destination)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto stopping = m_recorder->stop();
    std::optional<QByteArray> clip = co_await stopping;
    if (watch)
        deliver(destination, std::move(clip));
}

void VoiceInputModel::deliver(Destination destination, std::optional<QByteArray> clip)
{
    if (destination == Destination::send) {
        auto sending = sendVoice(std::move(clip)); // runs on by itself
    } else {
        auto transcribing = transcribeIntoInput(std::move(clip)); // runs on by itself
    }
}

QCoro::Task<void> VoiceInputModel::sendVoice(std::optional<QByteArray> clip)
{
    if (!clip)
        co_return m_chat.setError(recordingFailedText);
    // Exactly 1,500 bytes is accepted and 1,499 is refused; the check comes before transcribe(),
    // so a refused clip never raises the transcribing flag.
    if (clip->size() < minClipBytes)
        co_return m_chat.setError(tooShortText);
    const Lifetime::Watch watch = m_lifetime.watch();
    auto transcribing = transcribe(*clip);
    const std::optional<QString> text = co_await transcribing;
    if (!watch)
        co_return;
    if (text) {
        auto sending = m_chat.send(*text);
        co_await sending;
    }
    // Sending suspends too, so the watch is read a second time. The flag falls only after the send
    // has ended, which keeps a Shift hold blocked until then.
    if (watch)
        setTranscribing(false);
}

QCoro::Task<void> VoiceInputModel::transcribeIntoInput(std::optional<QByteArray> clip)
{
    if (!clip)
        co_return m_chat.setError(recordingFailedText);
    if (clip->size() < minClipBytes)
        co_return; // a tap of Shift, not speech
    const Lifetime::Watch watch = m_lifetime.watch();
    auto transcribing = transcribe(*clip);
    const std::optional<QString> text = co_await transcribing;
    if (!watch)
        co_return;
    if (text) {
        // The separating space is decided on the draft as it stands, spaces included.
        const QString draft = m_chat.input();
        // A draft "Hello" and a transcript "world" give "Hello world"; an empty draft takes the
        // transcript without a leading space.
        m_chat.setInput(draft.isEmpty() ? *text : draft + QLatin1Char(' ') + *text);
    }
    setTranscribing(false);
}

QCoro::Task<std::optional<QString>> VoiceInputModel::transcribe(QByteArray clip)
{
    // Raised here but lowered by the two callers, once they have used the text. A new caller has
    // to lower it as well, also when no text comes back.
    setTranscribing(true);
    const Lifetime::Watch watch = m_lifetime.watch();
    auto uploading = m_voice.transcribe(std::move(clip), uploadName, uploadMime, m_lifetime.token());
    const Outcome<QString> transcript = co_await attempt(std::move(uploading));
    std::optional<QString> failure;
    if (transcript) {
        const QString text = transcript->trimmed();
        if (!text.isEmpty())
            co_return text;
        failure = nothingHeardText;
    } else if (const QString description = ErrorText::message(transcript.failure); !description.isEmpty()) {
        // A cancellation has no text: the composer has gone, nothing is shown.
        failure = failureText(description);
    }
    if (watch && failure)
        m_chat.setError(*failure);
    co_return std::nullopt;
}

void VoiceInputModel::setTranscribing(bool transcribing)
{
    if (m_isTranscribing == transcribing)
        return;
    m_isTranscribing = transcribing;
    Q_EMIT isTranscribingChanged();
}

void VoiceInputModel::setStarting(bool starting)
{
    if (m_isStarting == starting)
        return;
    m_isStarting = starting;
    Q_EMIT isStartingChanged();
}
