/*
 * Keeps whether a goal's cycle list is open and loads the list on demand through a RemoteSection.
 * toggle() and retry() both start load(), which passes the stored loader to that section; the
 * section holds the reply and the failure, and its callback emits changed(). runs() and display()
 * work out what to show from it on each call.
 */
#include "ViewModels/Goals/GoalRunsModel.h"

// goalId is copied into both arguments, not moved into one, because the order in which arguments
// are evaluated is not fixed.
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
    , m_runs(
          QStringLiteral("goal cycles"), [this] { Q_EMIT changed(); },
          [](std::exception_ptr failure) { return failure ? loadFailedText : unreadableText; },
          RemoteSection<GoalRunsResponse>::OnRefusal::Keep, [](const GoalRunsResponse& reply) { return reply.readable; })
{
}

GoalRunsModel::~GoalRunsModel() = default;

const QList<GoalRun>& GoalRunsModel::runs() const
{
    // The method returns a reference, so the empty case needs a list that outlives the call. A
    // reply without an entry for this goal ends here too, and display() then gives Empty.
    static const QList<GoalRun> none;
    if (!m_runs.value())
        return none;
    const auto found = m_runs.value()->runs.constFind(m_goalId);
    return found == m_runs.value()->runs.cend() ? none : *found;
}

GoalRunsModel::Display GoalRunsModel::display() const
{
    if (!m_open)
        return Display::Closed;
    if (m_runs.loaded())
        return runs().isEmpty() ? Display::Empty : Display::Runs;
    // An open section whose load has not yet started has neither loaded nor failed, and counts as
    // Loading too.
    if (m_runs.loading() || !m_runs.failed())
        return Display::Loading;
    // A reply refused as unreadable carries no thrown failure.
    return m_runs.failureCause() ? Display::LoadFailed : Display::Unreadable;
}

void GoalRunsModel::toggle()
{
    m_open = !m_open;
    Q_EMIT changed();
    if (m_open && !isLoaded())
        auto loading = load(); // runs on by itself
}

void GoalRunsModel::retry()
{
    auto loading = load(); // runs on by itself
}

QCoro::Task<void> GoalRunsModel::load()
{
    if (isLoaded())
        co_return;
    co_await m_runs.load([this](CancellationToken cancel) { return m_loader(std::move(cancel)); });
}
