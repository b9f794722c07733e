#include "ViewModels/Creation/BriefDictation.h"

#include "Models/Foundation/ErrorText.h"
#include "Models/Text/Graphemes.h"
#include "Net/Http/APIClient.h"
#include "Services/Voice/VoiceService.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Voice/VoiceInputModel.h"

#include <QPointer>

BriefDictation::BriefDictation(CreateAgentViewModel& flow, QObject* parent)
    : QObject(parent)
    , m_flow(flow)
    , m_recorder(std::make_unique<VoiceRecorder>())
{
}

BriefDictation::BriefDictation(CreateAgentViewModel& flow, APIClient& api, std::unique_ptr<VoiceRecorder> recorder,
                               QObject* parent)
    : QObject(parent)
    , m_flow(flow)
    , m_api(&api)
    , m_recorder(std::move(recorder))
{
}

BriefDictation::~BriefDictation()
{
    m_recorder->cancel();
    m_cancel.cancel();
}

APIClient& BriefDictation::api() const
{
    return m_api ? *m_api : APIClient::shared();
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
    return signedIn && Graphemes::count(brief.trimmed()) >= CreateAgentViewModel::minimumBriefLength;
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
    QPointer<BriefDictation> alive(this);
    m_recorder->setOnAutoStop([this, alive](std::optional<QByteArray> clip) {
        if (alive) {
            auto transcribing = transcribeIntoBrief(std::move(clip)); // runs on by itself
        }
    });
    setFailureText({});
    m_stopWhenStarted = false;
    m_isStarting = true;
    auto starting = m_recorder->start();
    const bool started = co_await starting;
    if (!alive)
        co_return;
    m_isStarting = false;
    if (!started)
        setFailureText(m_recorder->failureText());
    else if (std::exchange(m_stopWhenStarted, false))
        stopVoiceIntoBrief();
}

QCoro::Task<void> BriefDictation::stop()
{
    QPointer<BriefDictation> alive(this);
    auto stopping = m_recorder->stop();
    std::optional<QByteArray> clip = co_await stopping;
    if (alive) {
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
    QPointer<BriefDictation> alive(this);
    VoiceService voice(api());
    std::optional<QString> text;
    QString failure;
    try {
        auto uploading = voice.transcribe(std::move(*clip), VoiceInputModel::uploadName, VoiceInputModel::uploadMime,
                                          m_cancel.token());
        text = co_await uploading;
    } catch (const std::exception& e) {
        // A cancellation has no text: this model has gone.
        failure = ErrorText::message(e);
    }
    if (!alive)
        co_return;
    if (text)
        m_flow.setBrief(appended(m_flow.brief(), *text));
    else if (!failure.isEmpty())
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
