/*
 * Drives a launcher that shows two lists: the user's runnable workers and a paged marketplace.
 * Each list is loaded by a coroutine that writes the service's answer into members and emits
 * `changed`. Installing, deleting and running share `m_busyId`, so a second one asked for while
 * the first is under way does nothing. After a wait, a coroutine first checks that its result
 * still counts, through a refresh ticket or a lifetime watch, before it touches the model.
 * Failures end as text in the notice or in a list's own error, and a run also keeps a launch
 * status that is cleared after a delay.
 */
#include "ViewModels/Workers/WorkerLauncherModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/OutsideName.h"
#include "Net/Http/PathSegment.h"
#include "Services/Agents/AgentService.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "Services/Marketplace/WorkflowMarketplaceService.h"
#include "ViewModels/Foundation/PropertyChange.h"

namespace {

const QString dash = QStringLiteral(" \u2014 ");

// Tab is a control character in Unicode, not a space separator, so it is tested by itself. The
// category covers the no-break space too, while line breaks match neither test.
bool isSpaceOrTab(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

// `m_hub` is chosen from `m_services`, not from the moved-from parameter, so `m_services` has to
// stay declared before `m_hub` in the class: members are initialised in declaration order. A null
// hub falls back to the shared one.
WorkerLauncherModel::WorkerLauncherModel(Provider deliveryProvider, Provider conversationProvider, Services services,
                                         QObject* parent)
    : QObject(parent)
    , m_delivery(std::move(deliveryProvider))
    , m_conversation(std::move(conversationProvider))
    , m_services(std::move(services))
    , m_hub(m_services.hub ? m_services.hub : &NotificationHub::shared())
    , m_refresh(QStringLiteral("workers"))
{
}

WorkerLauncherModel::~WorkerLauncherModel()
{
    // The lifetime ends before the dismissal is cancelled, so a dismissal coroutine woken by the
    // cancel finds its watch already false and leaves the members alone.
    m_lifetime.end();
    m_dismiss.cancel();
}

// Without a delivery id the first test passes for every agent, since an empty optional equals no
// string. Absent employer and orchestrator flags count as false, but an absent playbook counts as
// empty and rules the agent out.
bool WorkerLauncherModel::isRunnable(const Agent& agent, const std::optional<QString>& deliveryId)
{
    return agent.id != deliveryId && agent.status() == QStringLiteral("active") && !agent.isEmployer().value_or(false)
        && !agent.isOrchestrator().value_or(false) && agent.agentType() != QStringLiteral("employee")
        && !agent.playbook().value_or(QList<PlaybookStep>()).isEmpty();
}

// Trims blanks at both ends, then takes one whole grapheme instead of one QChar, so a surrogate
// pair or a letter with combining marks isn't split. "  ada" gives "A"; an empty or all-blank name
// gives an empty string.
QString WorkerLauncherModel::initialOf(QStringView name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && isSpaceOrTab(name[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(name[end - 1]))
        --end;
    return Graphemes::left(name.sliced(begin, end - begin), 1).toUpper();
}

// Builds a subtitle such as "Worker · 1 step · Scheduled". The last part needs an activity entry
// under the agent's id that carries a scheduled task; with no activity map, or no entry, it is
// left out.
WorkerLauncherRow WorkerLauncherModel::rowFor(const Agent& agent,
                                              const std::optional<QMap<QString, AgentActivity>>& activity)
{
    const qsizetype steps = agent.playbook() ? agent.playbook()->size() : 0;
    QStringList fields{QStringLiteral("Worker"),
                      QString::number(steps) + (steps == 1 ? QStringLiteral(" step") : QStringLiteral(" steps"))};
    if (activity) {
        const auto found = activity->constFind(agent.id);
        if (found != activity->constEnd() && found->scheduledTaskId)
            fields.append(QStringLiteral("Scheduled"));
    }
    return WorkerLauncherRow{agent.id, agent.name, fields.join(QStringLiteral(" \u00b7 ")), initialOf(agent.name)};
}

void WorkerLauncherModel::showPreview(const Preview& preview)
{
    m_rows = preview.rows;
    m_loaded = preview.loaded;
    m_workersLoading = preview.workersLoading;
    m_workersError = preview.workersError;
    m_busyId = preview.busyId;
    m_notice = preview.notice;
    m_noticeIsError = preview.noticeIsError;
    m_marketplaceRows = preview.marketplaceRows;
    m_marketplaceLoaded = preview.marketplaceLoaded;
    m_marketplaceLoading = preview.marketplaceLoading;
    m_marketplaceCursor = preview.marketplaceCursor;
    m_marketplaceError = preview.marketplaceError;
    // The mode goes last so that whoever hears `modeChanged` reads the other preview values
    // already in place. The `changed` after it is still needed, because `setMode` is silent when
    // the mode stays the same.
    setMode(preview.mode);
    Q_EMIT changed();
}

void WorkerLauncherModel::setMode(WorkerLauncherMode mode)
{
    // `changes` stores the new value as well as comparing it, which is why no assignment follows.
    if (!changes(m_mode, mode))
        return;
    Q_EMIT modeChanged();
    Q_EMIT changed();
}

void WorkerLauncherModel::setNotice(std::optional<QString> text, bool isError)
{
    // Text and error flag are compared together: the same words turning from a success into an
    // error still count as a change.
    if (m_notice == text && m_noticeIsError == isError)
        return;
    m_notice = std::move(text);
    m_noticeIsError = isError;
    Q_EMIT changed();
}

void WorkerLauncherModel::showNotice(const QString& text, bool isError)
{
    setNotice(text, isError);
}

void WorkerLauncherModel::setBusyId(std::optional<QString> id)
{
    if (changes(m_busyId, std::move(id)))
        Q_EMIT changed();
}

void WorkerLauncherModel::setLaunchStatus(std::optional<WorkflowLaunchStatus> status)
{
    if (!changes(m_launchStatus, std::move(status)))
        return;
    Q_EMIT launchStatusChanged();
    Q_EMIT changed();
}

QCoro::Task<void> WorkerLauncherModel::refresh()
{
    // A newer refresh makes this ticket stale. The stale call then returns without clearing
    // `m_workersLoading`, which by then belongs to the newer one. After a failure the rows loaded
    // earlier stay.
    const LatestWins::Ticket ticket = m_refresh.begin();
    m_workersLoading = true;
    m_workersError.reset();
    Q_EMIT changed();
    auto request = m_services.agents.list(ticket.token());
    const Outcome<AgentsListResponse> reply = co_await attempt(std::move(request));
    if (!ticket.isCurrent())
        co_return;
    m_workersLoading = false;
    if (!reply) {
        const QString text = QStringLiteral("Could not load workers") + dash + ErrorText::message(reply.failure);
        m_workersError = text;
        setNotice(text, true);
        // Emitted even though `setNotice` may have done so: a repeat of the same failure leaves
        // the notice unchanged, and the end of loading would otherwise go unannounced.
        Q_EMIT changed();
        co_return;
    }
    // Asked for after the wait, so the filter uses the delivery agent of this moment and not the
    // one from when the request began.
    const std::optional<QString> deliveryId = m_delivery ? m_delivery() : std::nullopt;
    QList<Agent> workers;
    QList<WorkerLauncherRow> rows;
    for (const Agent& agent : std::as_const(reply->agents)) {
        if (!isRunnable(agent, deliveryId))
            continue;
        workers.append(agent);
        rows.append(rowFor(agent, reply->activity));
    }
    m_workers = std::move(workers);
    m_rows = std::move(rows);
    m_loaded = true;
    Q_EMIT changed();
}

QCoro::Task<void> WorkerLauncherModel::selectMode(WorkerLauncherMode mode)
{
    setMode(mode);
    setNotice(std::nullopt, false);
    if (mode == WorkerLauncherMode::Marketplace && !m_marketplaceLoaded) {
        auto loading = refreshMarketplace(true);
        co_await loading;
    }
}

// Loads the first page when `reset` is set, else the page after `m_marketplaceCursor`; no cursor
// means there is nothing further to fetch. A call made during a load is dropped, even a reset. A
// failed further page keeps rows and cursor, so the same page can be asked for again, while a
// failed reset leaves the list empty.
QCoro::Task<void> WorkerLauncherModel::refreshMarketplace(bool reset)
{
    if (m_marketplaceLoading)
        co_return;
    if (!reset && !m_marketplaceCursor)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_marketplaceLoading = true;
    m_marketplaceError.reset();
    std::optional<QString> cursor = m_marketplaceCursor;
    if (reset) {
        m_marketplaceRows.clear();
        m_marketplaceCursor.reset();
        cursor.reset();
    }
    Q_EMIT changed();
    auto request = m_services.marketplace.list(cursor, m_lifetime.token());
    const Outcome<WorkflowMarketplacePage> page = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (!page) {
        m_marketplaceError = QStringLiteral("Could not load workflows") + dash + ErrorText::message(page.failure);
    } else {
        if (reset)
            m_marketplaceRows = page->workflows;
        else
            m_marketplaceRows.append(page->workflows);
        m_marketplaceCursor = page->nextCursor;
        // Only a page that arrived counts as loaded: a failed first load is tried again.
        m_marketplaceLoaded = true;
    }
    m_marketplaceLoading = false;
    Q_EMIT changed();
}

// The item is taken by value because the rows it may come from can be replaced during the waits.
QCoro::Task<void> WorkerLauncherModel::install(WorkflowMarketplaceItem item)
{
    if (m_busyId || item.owned || item.installedAgentId)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    setBusyId(item.id);
    setNotice(std::nullopt, false);
    auto request = m_services.marketplace.install(item.id, m_lifetime.token());
    const Outcome<std::optional<QString>> agentId = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (!agentId) {
        setNotice(QStringLiteral("Could not add ") + OutsideName::inText(item.name) + dash
                      + ErrorText::message(agentId.failure),
                  true);
        setBusyId(std::nullopt);
        co_return;
    }
    for (WorkflowMarketplaceItem& row : m_marketplaceRows) {
        if (row.id != item.id)
            continue;
        // When the reply names no agent, the placeholder "installed" still fills the field, so the
        // check at the top refuses to install this row again.
        row.installedAgentId = agentId->value_or(QStringLiteral("installed"));
        row.installsCount += 1;
    }
    Q_EMIT changed();
    auto refreshed = refresh();
    co_await refreshed;
    // Reloading the workers was a second wait, so the model may have gone since the first check.
    if (!watch)
        co_return;
    // The model's own switch: the notice below stays (only the user's switch clears it).
    setMode(WorkerLauncherMode::Mine);
    setNotice(item.name + QStringLiteral(" was added as your private copy."), false);
    m_hub->post(NotificationNames::orvnAgentsChanged);
    setBusyId(std::nullopt);
}

QCoro::Task<void> WorkerLauncherModel::remove(WorkerLauncherRow row)
{
    if (m_busyId)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    setBusyId(row.id);
    setNotice(std::nullopt, false);
    auto request = m_services.agents.remove(row.id, m_lifetime.token());
    const Outcome<void> removed = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (!removed) {
        setNotice(QStringLiteral("Could not delete ") + OutsideName::inText(row.name) + dash
                      + ErrorText::message(removed.failure),
                  true);
        setBusyId(std::nullopt);
        co_return;
    }
    // Rows and agents are removed together, as `refresh` fills them in pairs; the list is right
    // without another load.
    m_rows.removeIf([&](const WorkerLauncherRow& r) { return r.id == row.id; });
    m_workers.removeIf([&](const Agent& a) { return a.id == row.id; });
    Q_EMIT changed();
    setNotice(row.name + QStringLiteral(" was deleted."), false);
    m_hub->post(NotificationNames::orvnAgentsChanged);
    setBusyId(std::nullopt);
}

QCoro::Task<void> WorkerLauncherModel::run(WorkerLauncherRow row)
{
    if (m_busyId)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    setBusyId(row.id);
    setNotice(std::nullopt, false);
    // Stops the dismissal left from an earlier run. Its worker id alone would not protect the new
    // status: running the same worker twice gives both the same id.
    m_dismiss.cancel();
    setLaunchStatus(WorkflowLaunchStatus{row.id, row.name, WorkflowLaunchPhase::starting()});

    JSONObject body;
    body.insert(QStringLiteral("from_chat"), true);
    body.insert(QStringLiteral("input"), QStringLiteral("Run ") + row.name + QStringLiteral(" now."));
    if (const std::optional<QString> delivery = m_delivery ? m_delivery() : std::nullopt)
        body.insert(QStringLiteral("delivery_agent_id"), *delivery);
    if (const std::optional<QString> conversation = m_conversation ? m_conversation() : std::nullopt)
        body.insert(QStringLiteral("conversation_id"), *conversation);

    auto request = m_services.agents.startRun(row.id, body, m_lifetime.token());
    const Outcome<void> started = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (!started) {
        const QString message = ErrorText::message(started.failure);
        setNotice(QStringLiteral("Could not start ") + OutsideName::inText(row.name) + dash + message, true);
        // No dismissal is scheduled for a failed launch, unlike an accepted one.
        setLaunchStatus(WorkflowLaunchStatus{row.id, row.name, WorkflowLaunchPhase::failed(message)});
        setBusyId(std::nullopt);
        co_return;
    }
    setNotice(row.name + QStringLiteral(" started \u2014 results will land in this chat."), false);
    setLaunchStatus(WorkflowLaunchStatus{row.id, row.name, WorkflowLaunchPhase::accepted()});
    if (m_onRunAccepted)
        m_onRunAccepted();
    // The callback is outside code and may have destroyed the model, so the watch is checked again
    // before any member is used.
    if (!watch)
        co_return;
    scheduleLaunchStatusDismiss(row.id);
    setBusyId(std::nullopt);
}

void WorkerLauncherModel::scheduleLaunchStatusDismiss(const QString& workerId)
{
    const CancellationToken token = m_dismiss.reset();
    auto dismissing = dismissLaunchStatus(workerId, m_launchStatusLifetime, token); // runs on by itself
}

// Clears the status only if the model lives, this dismissal was not cancelled and the status still
// belongs to the same worker. The id is taken by value because the coroutine outlives the call
// that started it.
QCoro::Task<void> WorkerLauncherModel::dismissLaunchStatus(QString workerId, std::chrono::milliseconds after,
                                                           CancellationToken token)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // A sleep cut short ends the same way: the checks below decide.
    co_await attempt(cancellableSleep(after, token));
    if (!watch || token.isCancelled())
        co_return;
    if (m_launchStatus && m_launchStatus->workerId == workerId)
        setLaunchStatus(std::nullopt);
}
