/*
 * Records a clip, has it transcribed and appends the text to the flow's brief. The public calls
 * launch the coroutines start() and stop() and return at once; a manual stop and the recorder's
 * auto-stop both end in transcribeIntoBrief(). The starting and transcribing flags, with the
 * recorder's own state, keep a second dictation from starting over a first. After an await, a
 * lifetime watch is checked before members are touched again.
 */
#include "ViewModels/Creation/BriefDictation.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Text/Graphemes.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Voice/VoiceInputModel.h"

BriefDictation::BriefDictation(CreateAgentViewModel& flow, Services services, std::unique_ptr<VoiceRecorder> recorder,
                               QObject* parent)
    : QObject(parent)
    , m_flow(flow)
    , m_voice(std::move(services.voice))
    , m_recorder(recorder ? std::move(recorder) : std::make_unique<VoiceRecorder>())
{
}

BriefDictation::~BriefDictation()
{
    // Ended before the recorder is cancelled, so a coroutine or auto-stop callback that still runs
    // finds its watch false and leaves the members alone.
    m_lifetime.end();
    m_recorder->cancel();
}

QString BriefDictation::appended(const QString& brief, const QString& transcript)
{
    const QString text = transcript.trimmed();
    if (text.isEmpty())
        return brief;
    return brief.isEmpty() ? text : brief + QLatin1Char(' ') + text;
}

bool BriefDictation::isReady(const QString& brief, bool signedIn)
{
    return signedIn && Graphemes::hasAtLeast(QStringView(brief).trimmed(), CreateAgentViewModel::minimumBriefLength);
}

bool BriefDictation::canHold() const
{
    return m_flow.step() == CreateAgentViewModel::Step::Describe && !m_isTranscribing && !m_isStarting
           && !m_recorder->isRecording();
}

void BriefDictation::startVoiceHold()
{
    auto starting = start(); // runs on by itself
}

void BriefDictation::stopVoiceIntoBrief()
{
    // The recorder is not recording yet, so there is nothing to stop; the wish is kept and start()
    // carries it out once the microphone is on.
    if (m_isStarting)
        m_stopWhenStarted = true;
    if (!m_recorder->isRecording())
        return;
    auto stopping = stop(); // runs on by itself
}

void BriefDictation::toggle()
{
    if (m_recorder->isRecording())
        stopVoiceIntoBrief();
    else
        startVoiceHold();
}

QCoro::Task<void> BriefDictation::start()
{
    if (m_isStarting || m_isTranscribing || m_recorder->isRecording())
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_recorder->setOnAutoStop([this, watch](std::optional<QByteArray> clip) {
        if (watch) {
            auto transcribing = transcribeIntoBrief(std::move(clip)); // runs on by itself
        }
    });
    setFailureText({});
    // Only a successful start consumes this flag. A stop asked for during a start that then failed
    // would otherwise linger and cut the new recording off at once.
    m_stopWhenStarted = false;
    m_isStarting = true;
    auto starting = m_recorder->start();
    const bool started = co_await starting;
    if (!watch)
        co_return;
    m_isStarting = false;
    if (!started)
        setFailureText(m_recorder->failureText());
    else if (std::exchange(m_stopWhenStarted, false))
        stopVoiceIntoBrief();
}

QCoro::Task<void> BriefDictation::stop()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto stopping = m_recorder->stop();
    std::optional<QByteArray> clip = co_await stopping;
    if (watch) {
        auto transcribing = transcribeIntoBrief(std::move(clip)); // runs on by itself
    }
}

QCoro::Task<void> BriefDictation::transcribeIntoBrief(std::optional<QByteArray> clip)
{
    if (!clip)
        co_return setFailureText(VoiceInputModel::recordingFailedText);
    if (clip->size() < VoiceInputModel::minClipBytes)
        co_return; // a tap, not speech
    setTranscribing(true);
    const Lifetime::Watch watch = m_lifetime.watch();
    auto uploading = m_voice.transcribe(std::move(*clip), VoiceInputModel::uploadName,
                                                    VoiceInputModel::uploadMime, m_lifetime.token());
    // The brief is read after the answer arrives, not before the upload, so words typed in the
    // meantime are kept and the transcript goes behind them.
    const Outcome<QString> text = co_await attempt(std::move(uploading));
    if (!watch)
        co_return;
    // A cancellation has no text.
    if (text)
        m_flow.setBrief(appended(m_flow.brief(), *text));
    else if (const QString failure = ErrorText::message(text.failure); !failure.isEmpty())
        setFailureText(VoiceInputModel::failureText(failure));
    setTranscribing(false);
}

void BriefDictation::setTranscribing(bool transcribing)
{
    if (m_isTranscribing == transcribing)
        return;
    m_isTranscribing = transcribing;
    Q_EMIT isTranscribingChanged();
}

void BriefDictation::setFailureText(const QString& text)
{
    if (m_failureText == text)
        return;
    m_failureText = text;
    Q_EMIT failureTextChanged();
}
