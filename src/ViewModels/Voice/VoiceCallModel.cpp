/*
 * Runs a call from the session request to its end. `begin` launches a coroutine that hands the
 * reply to `opened` or `failedToOpen`; afterwards page messages enter through `handle` and time
 * through `tick`, and both finish the call through `hangup`. `m_endRequested` is set once and
 * never cleared, which keeps the end from being sent twice. Who tells the service depends on who
 * knows the call's identifier: the model once it is stored, the coroutine before that.
 */
#include "ViewModels/Voice/VoiceCallModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"

#include <QElapsedTimer>

namespace {

qint64 monotonicNowMs()
{
    // Starts at the first reading, so only the difference between two readings means anything.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

QString startFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const APIError& e) {
        // A reply that does not read as a session is not the service's own word.
        if (e.kind() != APIError::Kind::Decoding) {
            if (const auto text = e.errorDescription(); text && !text->isEmpty())
                return *text;
        }
    } catch (...) {
    }
    return VoiceCallModel::startFailedText;
}

std::optional<QString> textOf(const QVariantMap& message, const QString& key)
{
    // A value of another type counts as missing, so the callers' defaults cover both cases.
    const auto found = message.constFind(key);
    if (found == message.constEnd() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

} // namespace

VoiceCallModel::VoiceCallModel(QString agentId, Services services, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_service(std::move(services.voice))
    , m_serviceAddress(std::move(services.serviceAddress))
    , m_clock(std::move(services.clock))
{
    if (!m_clock.nowMs)
        m_clock.nowMs = monotonicNowMs;
    m_timer.setInterval(m_clock.tick);
    connect(&m_timer, &QTimer::timeout, this, &VoiceCallModel::tick);
}

VoiceCallModel::~VoiceCallModel()
{
    // Comes first, so a session request still under way finds its watch ended and leaves the model
    // alone.
    m_lifetime.end();
    // A call whose window went without hanging up is still ended toward the service.
    if (!m_endRequested && m_callId) {
        auto ending = m_service.end(*m_callId); // runs on by itself
    }
}

void VoiceCallModel::begin()
{
    setPhase(Phase::connecting);
    setError(std::nullopt);
    auto opening = openSession(this, m_lifetime.watch(), m_service, m_agentId); // runs on by itself
}

// The service and the agent's identifier are taken by value, so they outlast the model in the
// coroutine's frame. After the wait, `model` may be touched only once `watch` has been tested.
QCoro::Task<void> VoiceCallModel::openSession(VoiceCallModel* model, Lifetime::Watch watch, VoiceService service,
                                              QString agentId)
{
    auto starting = service.startSession(agentId);
    const Outcome<VoiceSessionStart> start = co_await attempt(std::move(starting));
    const bool wanted = watch && !model->m_endRequested;
    if (wanted) {
        if (start)
            model->opened(*start);
        else
            model->failedToOpen(startFailure(start.failure));
        co_return;
    }
    // Hung up or gone while the session was opening: the service's session is closed
    // here, since nothing else knows its identifier.
    if (start) {
        auto ending = service.end(start->callId);
        co_await ending;
    }
}

void VoiceCallModel::opened(const VoiceSessionStart& start)
{
    m_callId = start.callId;
    Q_EMIT callIdChanged();
    m_maxSecs = start.maxSecs;
    Q_EMIT maxSecsChanged();
    // Stored last because its signal can start the page; by then the identifier and the cap are in
    // place.
    m_startRaw = start.raw;
    Q_EMIT startRawChanged();
}

void VoiceCallModel::failedToOpen(const QString& text)
{
    setError(text);
    setPhase(Phase::failed);
}

void VoiceCallModel::handle(const QVariantMap& message)
{
    const auto type = textOf(message, QStringLiteral("type"));
    if (!type)
        return;
    if (*type == QLatin1String("active")) {
        setPhase(Phase::active);
        startTimer();
    } else if (*type == QLatin1String("mode")) {
        const QString mode = textOf(message, QStringLiteral("mode")).value_or(listeningMode);
        if (mode != m_mode) {
            m_mode = mode;
            Q_EMIT modeChanged();
        }
    } else if (*type == QLatin1String("status")) {
        const auto status = textOf(message, QStringLiteral("status"));
        // A message without a status text clears the last one.
        if (status != m_lastStatus) {
            m_lastStatus = status;
            Q_EMIT lastStatusChanged();
        }
    } else if (*type == QLatin1String("error")) {
        setError(textOf(message, QStringLiteral("message")).value_or(voiceErrorText));
        // Must precede `hangup`, which leaves a failed phase alone but would otherwise set it to
        // ended.
        setPhase(Phase::failed);
        stopTimer();
        hangup();
    } else if (*type == QLatin1String("disconnect") || *type == QLatin1String("ended")) {
        hangup();
    }
}

void VoiceCallModel::hangup()
{
    if (m_endRequested)
        return;
    // Set before any signal goes out, so a handler that calls back in returns at the check above.
    m_endRequested = true;
    stopTimer();
    if (m_phase != Phase::failed)
        setPhase(Phase::ended);
    // With no identifier yet, a session still opening is ended by `openSession` when its reply
    // arrives.
    if (m_callId) {
        auto ending = m_service.end(*m_callId); // runs on by itself; its outcome changes nothing
    }
    Q_EMIT endRequestedChanged();
}

void VoiceCallModel::startTimer()
{
    m_startedAtMs = m_clock.nowMs();
    m_timer.start();
}

void VoiceCallModel::stopTimer()
{
    m_timer.stop();
}

void VoiceCallModel::tick()
{
    if (!m_startedAtMs)
        return;
    // Taken from the clock, not by counting ticks: 1999 ms gives 1, and a tick delayed to 3100 ms
    // gives 3.
    const qint64 seconds = (m_clock.nowMs() - *m_startedAtMs) / 1000;
    if (seconds != m_elapsed) {
        m_elapsed = seconds;
        Q_EMIT elapsedChanged();
    }
    // A late tick may jump past the cap, so reaching or passing it ends the call: with a cap of
    // 60, both 60 and 61 do.
    if (m_elapsed >= m_maxSecs)
        hangup();
}

void VoiceCallModel::setPhase(Phase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void VoiceCallModel::setError(std::optional<QString> error)
{
    // An unchanged error, including none after none, sends no signal.
    if (error == m_error)
        return;
    m_error = std::move(error);
    Q_EMIT errorChanged();
}
