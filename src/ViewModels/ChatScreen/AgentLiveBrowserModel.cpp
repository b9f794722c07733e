/*
 * Looks up an agent's live browser session, publishes changes and repeats the look on a timer
 * while there is a reason to. kick() and a look that finds a session start the loop; each cycle
 * sleeps, awaits refresh() and judges whether it was idle. A flag keeps looks from overlapping,
 * and the lifetime watch is checked after awaits and signals because the model may be destroyed
 * during either.
 */
#include "ViewModels/ChatScreen/AgentLiveBrowserModel.h"

#include "Core/Foundation/Outcome.h"

namespace {

// The service lives in the coroutine's frame for as long as its request does.
QCoro::Task<ComputerState> computerState(ComputerService service, QString agentId, CancellationToken cancel)
{
    co_return co_await service.state(std::move(agentId), std::move(cancel));
}

bool filled(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

AgentLiveBrowserModel::AgentLiveBrowserModel(QString agentId, Fetch fetch, ChatTime time, QObject* parent)
    : QObject(parent), m_agentId(std::move(agentId)), m_fetch(std::move(fetch)), m_time(std::move(time))
{
}

AgentLiveBrowserModel::Fetch AgentLiveBrowserModel::fetchThrough(ComputerService service)
{
    return [service = std::move(service)](QString id, CancellationToken cancel) {
        return computerState(service, std::move(id), std::move(cancel));
    };
}

AgentLiveBrowserModel::~AgentLiveBrowserModel()
{
    m_lifetime.end();
    if (m_pollSource)
        m_pollSource->cancel();
}

std::optional<AgentLiveBrowserModel::LiveSession>
AgentLiveBrowserModel::pickSession(const QList<AgentBrowserSession>& sessions, const QString& agentId)
{
    const AgentBrowserSession* best = nullptr;
    for (const AgentBrowserSession& session : sessions) {
        if (session.agentId != agentId || !filled(session.liveViewUrl) || !filled(session.sessionId))
            continue;
        // Only a strictly greater text replaces the best: with expiries none, "a" and "a", the
        // second session wins and the third does not.
        if (!best || best->expiresAt.value_or(QString()) < session.expiresAt.value_or(QString()))
            best = &session;
    }
    if (!best)
        return std::nullopt;
    return LiveSession{*best->sessionId, *best->liveViewUrl, best->agentName, best->expiresAt};
}

void AgentLiveBrowserModel::kick()
{
    m_idleCycles = 0;
    ensurePolling();
    const ChatTime::Clock::time_point now = m_time.current();
    // The gap counts from the start of the last look, polled ones included: 3000 ms later is still
    // too soon, anything longer looks again.
    if (!m_lastRefreshAt || now - *m_lastRefreshAt > kickGap)
        auto looking = refresh(); // runs on by itself; never fails
}

QCoro::Task<void> AgentLiveBrowserModel::refresh()
{
    // A poll cycle that meets a running look also returns here, and is then judged by the session
    // known so far.
    if (m_refreshInFlight)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_refreshInFlight = true;
    m_lastRefreshAt = m_time.current();
    Outcome<ComputerState> state;
    if (m_fetch)
        state = co_await attempt(m_fetch(m_agentId, m_lifetime.token()));
    else
        state.failure = std::make_exception_ptr(APIError::cancelled());
    if (!watch)
        co_return;
    m_refreshInFlight = false;
    if (!state)
        co_return; // dropped: the next cycle or kick looks again
    const std::optional<LiveSession> picked = pickSession(state->agentSessions.value_or(QList<AgentBrowserSession>()), m_agentId);
    // A session replaced by another counts as ended too. A new address or expiry under the same id
    // skips this and only emits currentChanged().
    if (m_current && (!picked || picked->sessionId != m_current->sessionId)) {
        m_endedSessionIds.insert(m_current->sessionId);
        Q_EMIT endedSessionIdsChanged();
        if (!watch)
            co_return;
    }
    if (picked != m_current) {
        m_current = picked;
        Q_EMIT currentChanged();
        if (!watch)
            co_return;
    }
    if (picked)
        ensurePolling();
}

void AgentLiveBrowserModel::ensurePolling()
{
    if (m_polling)
        return;
    m_polling = true;
    // Each loop gets its own source, so a stopped loop stays cancelled even if polling starts
    // again before it wakes.
    m_pollSource = std::make_unique<CancellationSource>();
    auto polling = poll(m_pollSource->token()); // runs on by itself; never fails
}

void AgentLiveBrowserModel::stopPolling()
{
    if (!m_polling)
        return;
    m_polling = false;
    m_pollSource->cancel();
}

QCoro::Task<void> AgentLiveBrowserModel::poll(CancellationToken cancel)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    for (;;) {
        // A sleep cut short by the model ending or the loop being stopped ends the loop.
        co_await attempt(m_time.sleepFor(pollInterval, cancel));
        if (!watch || cancel.isCancelled())
            co_return;
        co_await refresh();
        // Polling may have been stopped and restarted during the look; leaving here keeps the old
        // loop from clearing m_polling for the new one.
        if (!watch || cancel.isCancelled())
            co_return;
        if (m_current || (m_isTurnActive && m_isTurnActive())) {
            m_idleCycles = 0;
        } else if (++m_idleCycles >= idleCyclesToStop) {
            // Without a session, a turn or another kick, the cycles after about 4 s and 8 s raise
            // the count to 1 and 2, and the second ends the loop.
            m_polling = false;
            co_return;
        }
    }
}
