/*
 * Reads the account's plan from the service and turns each reply into the snapshot, loading flag
 * and error text the sidebar shows. A single refresh and the timed cycle share
 * refresh(CancellationToken), where m_isLoading lets one read through at a time. They differ in
 * their token: the model's lifetime for the first, the cycle's ticket for the second.
 */
#include "ViewModels/Settings/SidebarUsageModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"

SidebarUsageModel::SidebarUsageModel(Services services, QObject* parent)
    : QObject(parent)
    , m_governance(services.governance)
    , m_sleep(std::move(services.sleep))
{
}

SidebarUsageModel::~SidebarUsageModel()
{
    m_lifetime.end();
    m_following.cancel();
}

QCoro::Task<void> SidebarUsageModel::refresh()
{
    return refresh(m_lifetime.token());
}

void SidebarUsageModel::appear()
{
    if (m_following.isRunning())
        return;
    // The handle is dropped at once: a QCoro task starts when called and runs on without it, so
    // the ticket is what ends the cycle.
    auto following = follow(m_following.begin());
}

void SidebarUsageModel::disappear()
{
    m_following.cancel();
}

QCoro::Task<void> SidebarUsageModel::follow(LatestWins::Ticket ticket)
{
    co_await refresh(ticket.token());
    while (ticket.isCurrent()) {
        const Outcome<void> slept = co_await attempt(pause(ticket.token()));
        // A wait that failed leaves the loop too; going on would refresh without a pause.
        if (!ticket.isCurrent() || !slept)
            co_return;
        co_await refresh(ticket.token());
    }
}

QCoro::Task<void> SidebarUsageModel::pause(CancellationToken cancel) const
{
    if (m_sleep)
        return m_sleep(refreshInterval, std::move(cancel));
    return cancellableSleep(refreshInterval, std::move(cancel));
}

QCoro::Task<void> SidebarUsageModel::refresh(CancellationToken cancel)
{
    if (m_isLoading)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    setLoading(true);
    const Outcome<UserPlanResponse> reply = co_await attempt(m_governance.plan(std::move(cancel)));
    // The model may have been destroyed during the read, so no member is touched before this test.
    if (!watch)
        co_return;
    if (reply) {
        setSnapshot(SidebarUsageSnapshot::make(*reply));
        setError(m_snapshot ? std::nullopt : std::optional<QString>(unavailableText));
    } else if (reply.failed()) {
        // A cancelled read takes neither branch and only clears the loading flag.
        setError(ErrorText::message(reply.failure));
    }
    setLoading(false);
}

void SidebarUsageModel::setSnapshot(std::optional<SidebarUsageSnapshot> snapshot)
{
    if (snapshot == m_snapshot)
        return;
    m_snapshot = std::move(snapshot);
    Q_EMIT snapshotChanged();
}

void SidebarUsageModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    Q_EMIT loadingChanged();
}

void SidebarUsageModel::setError(std::optional<QString> error)
{
    if (error == m_error)
        return;
    m_error = std::move(error);
    Q_EMIT errorChanged();
}
