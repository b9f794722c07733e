#include "ViewModels/Goals/GoalRunsModel.h"

#include "Net/Http/Outcome.h"

GoalRunsModel::GoalRunsModel(QString slug, QString goalId, GoalRunsService service, QObject* parent)
    : GoalRunsModel(goalId,
                    [service = std::move(service), slug, goalId](CancellationToken cancel) {
                        return service.runs(slug, {goalId}, runLimit, std::move(cancel));
                    },
                    parent)
{
}

GoalRunsModel::GoalRunsModel(QString goalId, Loader loader, QObject* parent)
    : QObject(parent)
    , m_goalId(std::move(goalId))
    , m_loader(std::move(loader))
{
}

GoalRunsModel::~GoalRunsModel()
{
    m_lifetime.end();
}

GoalRunsModel::Display GoalRunsModel::display() const
{
    if (!m_open)
        return Display::Closed;
    if (m_loaded)
        return m_runs.isEmpty() ? Display::Empty : Display::Runs;
    switch (m_failure) {
    case Failure::LoadFailed:
        return Display::LoadFailed;
    case Failure::Unreadable:
        return Display::Unreadable;
    case Failure::None:
        break;
    }
    return Display::Loading;
}

void GoalRunsModel::toggle()
{
    m_open = !m_open;
    Q_EMIT changed();
    if (m_open && !m_loaded)
        auto loading = load(); // runs on by itself
}

void GoalRunsModel::retry()
{
    auto loading = load(); // runs on by itself
}

QCoro::Task<void> GoalRunsModel::load()
{
    if (m_loaded)
        co_return;
    if (m_failure != Failure::None) {
        m_failure = Failure::None; // shows "Loading…" again while it asks
        Q_EMIT changed();
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    const Outcome<GoalRunsResponse> reply =
        co_await attempt(m_loader(m_lifetime.token()));
    if (!watch || reply.cancelled())
        co_return;
    // Overlapping loads (the section reopened before an answer came): a list that arrived
    // stays, whatever a later one says of a failure.
    if (m_loaded && (!reply || !reply->readable))
        co_return;
    if (reply.failed())
        m_failure = Failure::LoadFailed;
    else if (!reply->readable)
        m_failure = Failure::Unreadable;
    else {
        m_runs = reply->runs.value(m_goalId);
        m_loaded = true;
        m_failure = Failure::None;
    }
    Q_EMIT changed();
}
