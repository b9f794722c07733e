#include "ViewModels/Workers/WorkerRunViewModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"

WorkerRunViewModel::WorkerRunViewModel(QString agentId, Services services, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_agents(std::move(services.agents))
    , m_runs(std::move(services.runs))
    , m_hub(services.hub ? services.hub : &NotificationHub::shared())
    , m_refresh(QStringLiteral("worker runs"))
{
}

WorkerRunViewModel::~WorkerRunViewModel()
{
    m_lifetime.end();
    m_pollCancel.cancel();
}

void WorkerRunViewModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QDateTime WorkerRunViewModel::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

bool WorkerRunViewModel::recentStart() const
{
    return m_lastRunStart && m_lastRunStart->secsTo(now()) < graceSeconds;
}

void WorkerRunViewModel::setError(std::optional<QString> text)
{
    if (m_error == text)
        return;
    m_error = std::move(text);
    Q_EMIT errorChanged();
}

void WorkerRunViewModel::setIsRunning(bool on)
{
    if (m_isRunning == on)
        return;
    m_isRunning = on;
    Q_EMIT isRunningChanged();
}

void WorkerRunViewModel::setIsBusy(bool on)
{
    if (m_isBusy == on)
        return;
    m_isBusy = on;
    Q_EMIT isBusyChanged();
}

void WorkerRunViewModel::setActiveRunId(std::optional<QString> id)
{
    if (m_activeRunId == id)
        return;
    m_activeRunId = std::move(id);
    Q_EMIT activeRunIdChanged();
}

QCoro::Task<void> WorkerRunViewModel::run()
{
    if (m_isBusy || m_isRunning)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // Both flags change together, so the button never shows busy without running.
    m_isBusy = true;
    m_isRunning = true;
    Q_EMIT isBusyChanged();
    Q_EMIT isRunningChanged();
    m_lastRunStart = now();
    setError(std::nullopt);
    startPolling();

    JSONObject body;
    body.insert(QStringLiteral("from_chat"), true);
    auto request = m_agents.startRun(m_agentId, body, m_lifetime.token());
    const Outcome<void> started = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (started) {
        m_hub->post(NotificationNames::orvnWorkerRunStarted, {{NotificationNames::objectKey, m_agentId}});
        auto refreshed = refresh();
        co_await refreshed;
        if (!watch)
            co_return;
        setIsBusy(false);
        co_return;
    }
    m_lastRunStart.reset();
    setIsRunning(false);
    stopPolling();
    // A cancelled start shows no text.
    setError(started.cancelled() ? std::nullopt : std::optional(ErrorText::message(started.failure)));
    setIsBusy(false);
}

QCoro::Task<void> WorkerRunViewModel::stop()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    setIsBusy(true);
    setError(std::nullopt);
    auto learn = refresh();
    co_await learn;
    if (!watch)
        co_return;
    if (!m_activeRunId) {
        // Nothing to cancel: forget the start so the list alone decides.
        m_lastRunStart.reset();
        auto again = refresh();
        co_await again;
        if (watch)
            setIsBusy(false);
        co_return;
    }
    auto request = m_runs.cancel(*m_activeRunId, m_lifetime.token());
    const Outcome<void> cancelled = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (!cancelled) {
        setError(cancelled.cancelled() ? std::nullopt : std::optional(ErrorText::message(cancelled.failure)));
        setIsBusy(false);
        co_return;
    }
    m_lastRunStart.reset();
    auto after = refresh();
    co_await after;
    if (watch)
        setIsBusy(false);
}

QCoro::Task<void> WorkerRunViewModel::refresh()
{
    // A newer list may be asked for while one loads (the poll's first one can answer after
    // the start's): the older one is dropped.
    const LatestWins::Ticket ticket = m_refresh.begin();
    const Outcome<std::optional<QString>> listed = co_await attempt(m_runs.activeRun(m_agentId, ticket.token()));
    if (!ticket.isCurrent() || !listed)
        co_return; // a failed or unreadable list changes nothing
    const std::optional<QString>& active = *listed;
    const bool recent = recentStart();
    setIsRunning(active.has_value() || recent);
    setActiveRunId(active);
    if (!active && !recent)
        m_lastRunStart.reset();
}

void WorkerRunViewModel::startPolling()
{
    if (m_polling)
        return;
    m_polling = true;
    auto loop = pollLoop(m_pollCancel.reset());
}

void WorkerRunViewModel::stopPolling()
{
    m_pollCancel.cancel();
    m_polling = false;
}

QCoro::Task<void> WorkerRunViewModel::pollLoop(CancellationToken cancel)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    while (!cancel.isCancelled()) {
        auto refreshed = refresh();
        co_await refreshed;
        if (!watch || cancel.isCancelled())
            break;
        if (!m_isRunning && !recentStart())
            break;
        // An interrupted sleep: the loop sees the cancellation at its top.
        co_await attempt(cancellableSleep(m_pollInterval, cancel));
    }
    // A loop that was stopped leaves `m_polling` to stopPolling() and any loop started since.
    if (watch && !cancel.isCancelled())
        m_polling = false;
}
