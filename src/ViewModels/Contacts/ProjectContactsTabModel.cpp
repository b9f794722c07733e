/*
 * Fetches a project's people page by page and turns the replies into the rows, counters and texts
 * a tab draws. load() and loadMore() both build their request with listQuery() but hold separate
 * tickets, from m_load and m_more. After each await a method first checks that its ticket or watch
 * still stands, and only then touches a member. load() replaces the list and the cursor,
 * loadMore() extends the list and moves the cursor on, and assign() calls load() once the service
 * has accepted the change.
 */
#include "ViewModels/Contacts/ProjectContactsTabModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "ViewModels/Contacts/ContactsViewModel.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QSet>

ProjectContactsTabModel::ProjectContactsTabModel(QString slug, Services services, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_service(std::move(services.contacts))
{
}

ProjectContactsTabModel::~ProjectContactsTabModel()
{
    // The lifetime ends before the cancels, so an assign() that wakes because its load() was
    // cancelled finds its watch ended and leaves the members alone.
    m_lifetime.end();
    m_load.cancel();
    m_more.cancel();
}

void ProjectContactsTabModel::setWork(WorkInFlight* work)
{
    m_work = work;
}

ProjectContactsTabModel::Content ProjectContactsTabModel::content() const
{
    if (m_needsLogin)
        return Content::SignIn;
    // The spinner needs an empty list, so a reload keeps the rows it already has on show.
    // m_loading starts out true, which gives Spinner before load() was ever called.
    if (m_loading && m_contacts.isEmpty())
        return Content::Spinner;
    if (!m_contacts.isEmpty())
        return Content::Rows;
    return Content::Empty;
}

QString ProjectContactsTabModel::emptyText() const
{
    if (m_query.isEmpty() && m_assigneeFilter.isEmpty() && !m_waitingOnly)
        return emptyBookText;
    return noMatchText;
}

QList<ProjectContactsTabModel::Counter> ProjectContactsTabModel::counters() const
{
    QList<Counter> shown{{QString::number(m_total), QStringLiteral("people"), Tone::Primary}};
    if (m_unassigned >= 1)
        shown.append({QString::number(m_unassigned), QStringLiteral("nobody assigned"), Tone::Warning});
    if (m_unreplied >= 1)
        shown.append({QString::number(m_unreplied), QStringLiteral("waiting for a reply"), Tone::Secondary});
    return shown;
}

void ProjectContactsTabModel::setQuery(const QString& query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT statusChanged();
}

void ProjectContactsTabModel::setAssigneeFilter(const QString& value)
{
    if (m_assigneeFilter == value)
        return;
    m_assigneeFilter = value;
    Q_EMIT statusChanged();
    // QCoro starts a coroutine at once and lets it run on after its Task is destroyed, so dropping
    // `loading` at the end of the scope does not stop the load.
    auto loading = load();
}

void ProjectContactsTabModel::setWaitingOnly(bool on)
{
    if (m_waitingOnly == on)
        return;
    m_waitingOnly = on;
    Q_EMIT statusChanged();
    auto loading = load();
}

QueryItems ProjectContactsTabModel::listQuery(const std::optional<QString>& cursor) const
{
    QueryItems items{{QStringLiteral("limit"), QString::number(pageSize)}};
    const QString q = m_query.trimmed();
    if (!q.isEmpty())
        items.append({QStringLiteral("q"), q});
    if (!m_assigneeFilter.isEmpty())
        items.append({QStringLiteral("assignee"), m_assigneeFilter});
    if (m_waitingOnly)
        items.append({QStringLiteral("waiting"), QStringLiteral("1")});
    if (cursor && !cursor->isEmpty())
        items.append({QStringLiteral("cursor"), *cursor});
    return items;
}

void ProjectContactsTabModel::appear()
{
    auto loading = load();
}

void ProjectContactsTabModel::disappear()
{
    m_more.cancel();
    if (!m_load.isRunning())
        return;
    m_load.cancel();
    // The cancelled load returns at its ticket check and never reaches its own reset, so the flag
    // has to be cleared here.
    m_loading = false;
    Q_EMIT statusChanged();
}

QCoro::Task<void> ProjectContactsTabModel::load()
{
    const LatestWins::Ticket ticket = m_load.begin();
    // A page "Load more" asked for belongs to the list this load replaces.
    m_more.cancel();
    m_loading = true;
    m_errorText.clear();
    m_needsLogin = false;
    Q_EMIT statusChanged();
    const Outcome<ProjectContactsPage> reply = co_await attempt(m_service.page(m_slug, listQuery(), ticket.token()));
    // Superseded, dropped with the tab, or the model gone.
    if (!ticket.isCurrent())
        co_return;
    m_load.cancel();
    m_loading = false;
    if (reply) {
        const ProjectContactsPage& page = *reply;
        // A reply without a total counts its own rows, so 12 rows give 12. Missing sub-totals
        // become 0, which leaves their counters out.
        m_total = page.total.value_or(page.contacts.size());
        m_unassigned = page.unassignedTotal.value_or(0);
        m_unreplied = page.unrepliedTotal.value_or(0);
        m_nextCursor = page.nextCursor;
        // A reply that brings no participants leaves the known ones in place. contactsChanged goes
        // out when the rows or the participants differ; a page identical in both emits
        // statusChanged alone.
        const bool newAssignees = page.assignees && *page.assignees != m_assignees;
        if (newAssignees)
            m_assignees = *page.assignees;
        if (page.contacts != m_contacts)
            m_contacts = page.contacts;
        else if (!newAssignees) {
            Q_EMIT statusChanged();
            co_return;
        }
        Q_EMIT contactsChanged();
    } else if (isUnauthorized(reply.failure)) {
        m_needsLogin = true;
    } else if (const std::optional<QString> text = ContactsViewModel::message(reply.failure, loadFailedText)) {
        m_errorText = *text;
    }
    Q_EMIT statusChanged();
}

QCoro::Task<void> ProjectContactsTabModel::loadMore()
{
    if (!m_nextCursor || m_more.isRunning())
        co_return;
    const LatestWins::Ticket ticket = m_more.begin();
    Q_EMIT statusChanged();
    const Outcome<ProjectContactsPage> reply =
        co_await attempt(m_service.page(m_slug, listQuery(m_nextCursor), ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    m_more.cancel();
    if (reply) {
        // People are matched by id: with 50 rows listed, a page of 50 that repeats 2 of them grows
        // the list to 98. When everyone was known already, the cursor still moves on but
        // contactsChanged is not emitted.
        QSet<QString> listed;
        for (const CrmContact& c : m_contacts)
            listed.insert(c.id);
        QList<CrmContact> grown = m_contacts;
        for (const CrmContact& c : reply->contacts)
            if (!listed.contains(c.id))
                grown.append(c);
        m_nextCursor = reply->nextCursor;
        if (grown.size() != m_contacts.size()) {
            m_contacts = std::move(grown);
            Q_EMIT contactsChanged();
        }
    } else if (const std::optional<QString> text = ContactsViewModel::message(reply.failure, loadMoreFailedText)) {
        m_errorText = *text;
    }
    Q_EMIT statusChanged();
}

QCoro::Task<void> ProjectContactsTabModel::assign(CrmContact contact, std::optional<QString> agentID)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Lives in the coroutine's frame, so the hold spans the request and the reload and is let go
    // on every way out.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    m_busyID = contact.id;
    m_errorText.clear();
    Q_EMIT statusChanged();
    Q_EMIT contactsChanged();
    // Not tied to the tab: the assignment reaches the service whatever is shown meanwhile.
    QStringList ids(contact.id);
    auto sending = m_service.assign(m_slug, std::move(ids), std::move(agentID));
    const Outcome<void> sent = co_await attempt(std::move(sending));
    if (!watch)
        co_return;
    if (sent) {
        co_await load();
        if (!watch)
            co_return;
    } else if (const std::optional<QString> text = ContactsViewModel::message(sent.failure, assignFailedText)) {
        m_errorText = *text;
    }
    // load() also returns when a newer load has replaced it, so the busy mark is cleared in that
    // case too.
    m_busyID.clear();
    Q_EMIT statusChanged();
    Q_EMIT contactsChanged();
}

void ProjectContactsTabModel::requestImport()
{
    Q_EMIT importRequested(m_slug);
}
