/*
 * Loads, pages and changes one employee's contacts and makes the sheets that work on them. `bind`
 * comes first, since without an employee `reload` and `loadMore` return at once; both build their
 * request with `listQuery` from the search and filters held here. The coroutines follow one
 * pattern: send the request, wait, check that the reply still counts, and only then touch members.
 * A `LatestWins` ticket answers that check for lists and details, a `Lifetime` watch for saves and
 * archiving. Fields change mostly through `assign`, which signals only a real difference.
 */
#include "ViewModels/Contacts/ContactsViewModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"

#include <QPointer>
#include <QSet>

namespace {

// The sheets' save actions: the book is reached through a guard, since the sheet (and the
// save it started) may outlive it.
QCoro::Task<bool> createIn(QPointer<ContactsViewModel> book, JSONObject body)
{
    // The guard is null once the book is destroyed. This covers the start of the save; from there
    // `create` watches the book's lifetime itself.
    if (!book)
        co_return false;
    co_return co_await book->create(std::move(body));
}

QCoro::Task<bool> updateIn(QPointer<ContactsViewModel> book, QString contactID, JSONObject body)
{
    if (!book)
        co_return false;
    co_return co_await book->update(std::move(contactID), std::move(body));
}

} // namespace

ContactsViewModel::ContactsViewModel(Services services, QObject* parent)
    : QObject(parent)
    , m_service(services.contacts)
    , m_imports(std::move(services.imports))
{
}

ContactsViewModel::~ContactsViewModel()
{
    // Ended here while all members still exist. A coroutine that resumes later sees it through its
    // watch and returns before it touches a member.
    m_lifetime.end();
}

void ContactsViewModel::setQuery(const QString& query)
{
    // Nothing is loaded here. A `reload` has to follow, since `loadMore` would send the new search
    // together with the cursor of the old one; the same holds for the source and the stage.
    assign(m_query, query);
}

void ContactsViewModel::setSource(const QString& source)
{
    assign(m_source, source);
}

void ContactsViewModel::setStage(const QString& stage)
{
    assign(m_stage, stage);
}

void ContactsViewModel::bind(const QString& agentID)
{
    // No signal goes out, and the former employee's rows stay listed until a `reload` replaces
    // them.
    m_agentID = agentID;
}

void ContactsViewModel::setDetail(std::optional<ContactDetail> detail)
{
    m_detail = std::move(detail);
    Q_EMIT detailChanged();
    Q_EMIT changed();
}

void ContactsViewModel::setError(std::exception_ptr failure, const QString& fallback)
{
    // A cancellation has no text, so the error already shown, if there is one, stays.
    if (const std::optional<QString> text = message(failure, fallback))
        assign(m_error, std::optional<QString>(*text));
}

// Static because `ContactImportModel` words its failures with it too. The empty result lets a
// caller tell a cancellation from a failure that has to be shown.
std::optional<QString> ContactsViewModel::message(std::exception_ptr error, const QString& fallback)
{
    if (isCancellation(error))
        return std::nullopt;
    // An error whose own text is empty (a refusal without words) shows the fallback.
    const std::optional<QString> text = userFacingMessage(std::move(error), fallback);
    if (!text || text->isEmpty())
        return fallback;
    return text;
}

QueryItems ContactsViewModel::listQuery(const std::optional<QString>& cursor) const
{
    // With the query " anna ", no source, the stage "lead" and no cursor the items are limit=80,
    // q=anna, stage=lead. A query of spaces alone is left out.
    QueryItems items{{QStringLiteral("limit"), QString::number(pageSize)}};
    const QString q = m_query.trimmed();
    if (!q.isEmpty())
        items.append({QStringLiteral("q"), q});
    if (!m_source.isEmpty())
        items.append({QStringLiteral("source"), m_source});
    if (!m_stage.isEmpty())
        items.append({QStringLiteral("stage"), m_stage});
    if (cursor && !cursor->isEmpty())
        items.append({QStringLiteral("cursor"), *cursor});
    return items;
}

QCoro::Task<void> ContactsViewModel::reload()
{
    if (m_agentID.isEmpty())
        co_return;
    const LatestWins::Ticket ticket = m_reloads.begin();
    const Lifetime::Watch watch = m_lifetime.watch();
    // A page asked for the list being replaced must not land in the new one.
    m_more.cancel();
    // Cleared here because a dropped `loadMore` returns before it reaches its own clearing; left
    // set, the flag would block every later page.
    assign(m_isLoadingMore, false);
    assign(m_isLoading, true);
    // The empty optional is spelled out because `assign` deduces one type from both arguments, and
    // `std::nullopt` would not match.
    assign(m_error, std::optional<QString>());
    assign(m_needsLogin, false);
    // Not the ticket's token: a newer reload drops this one's reply instead of cancelling it.
    auto request = m_service.page(m_agentID, listQuery(std::nullopt), m_lifetime.token());
    const Outcome<ContactsPage> page = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    // Stands before the ticket test so that an overtaken reload gets here too, but after the
    // watch, since it writes a member.
    if (page.failure && isUnauthorized(page.failure))
        assign(m_needsLogin, true);
    // If A is overtaken by B and answers first, A stops here and `m_isLoading` stays true until B
    // has its answer.
    if (!ticket.isCurrent())
        co_return;
    if (page) {
        // A page asked for the list that goes now must not land in the new one either.
        m_more.cancel();
        // `loadMore` does not look at `m_isLoading`, so one may have begun during the wait above;
        // its flag needs clearing here for the same reason as before.
        assign(m_isLoadingMore, false);
        assign(m_contacts, page->contacts);
        // Without a total from the service the rows of this page are the count: 37 contacts give
        // 37.
        assign(m_total, page->total.value_or(page->contacts.size()));
        assign(m_nextCursor, page->nextCursor);
    } else if (!isUnauthorized(page.failure)) {
        // A refusal as signed out gets no text, as `m_needsLogin` already tells it. After a
        // failure the old rows and cursor stay.
        setError(page.failure, loadFailedText);
    }
    assign(m_isLoading, false);
}

QCoro::Task<void> ContactsViewModel::loadMore()
{
    if (m_agentID.isEmpty() || !m_nextCursor || m_isLoadingMore)
        co_return;
    const LatestWins::Ticket ticket = m_more.begin();
    assign(m_isLoadingMore, true);
    // Unlike in `reload`, the request runs under its ticket's token, so `m_more.cancel()` reaches
    // the request itself as well as its reply.
    auto request = m_service.page(m_agentID, listQuery(m_nextCursor), ticket.token());
    const Outcome<ContactsPage> page = co_await attempt(std::move(request));
    if (!ticket.isCurrent())
        co_return; // a reload replaced the list meanwhile (it cleared the flag), or the model went
    if (page) {
        // Pages can overlap when the book changes between two requests. Rows a, b, c and a page c,
        // d give a, b, c, d; the row already listed is kept.
        QSet<QString> listed;
        listed.reserve(m_contacts.size());
        for (const CrmContact& contact : m_contacts)
            listed.insert(contact.id);
        QList<CrmContact> merged = m_contacts;
        for (const CrmContact& contact : page->contacts)
            if (!listed.contains(contact.id))
                merged.append(contact);
        assign(m_contacts, std::move(merged));
        assign(m_nextCursor, page->nextCursor);
        // A page without a total leaves the known one in place.
        if (page->total)
            assign(m_total, *page->total);
    } else {
        setError(page.failure, loadMoreFailedText);
    }
    assign(m_isLoadingMore, false);
}

QCoro::Task<bool> ContactsViewModel::create(JSONObject fields)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    assign(m_error, std::optional<QString>());
    // Not under the model's lifetime: an addition the owner made runs to its end when the
    // panel goes meanwhile (and then touches nothing here).
    auto request = m_service.create(m_agentID, std::move(fields));
    const Outcome<CrmContact> created = co_await attempt(std::move(request));
    if (!watch)
        co_return false;
    if (!created) {
        setError(created.failure, createFailedText);
        co_return false;
    }
    // The new contact is not inserted by hand; the reload places it according to the current
    // search and filters. No member is read after this wait, so the model may go during it.
    co_await reload();
    co_return true;
}

QCoro::Task<bool> ContactsViewModel::update(QString contactID, JSONObject fields)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    assign(m_error, std::optional<QString>());
    auto request = m_service.update(m_agentID, contactID, std::move(fields));
    const Outcome<CrmContact> stored = co_await attempt(std::move(request));
    if (!watch)
        co_return false;
    if (!stored) {
        setError(stored.failure, updateFailedText);
        co_return false;
    }
    // The row is looked up after the wait because a reload may have moved or removed it meanwhile.
    // Without a match the list stays as it is.
    for (qsizetype i = 0; i < m_contacts.size(); ++i) {
        if (m_contacts.at(i).id == contactID) {
            QList<CrmContact> rows = m_contacts;
            rows[i] = *stored;
            assign(m_contacts, std::move(rows));
            break;
        }
    }
    // The answer holds the contact only, so the history already loaded is carried over.
    if (m_detail && m_detail->contact.id == contactID)
        setDetail(ContactDetail{*stored, m_detail->activities});
    co_return true;
}

QCoro::Task<void> ContactsViewModel::archive(QString contactID)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    assign(m_error, std::optional<QString>());
    auto request = m_service.archive(m_agentID, contactID);
    const Outcome<void> archived = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (!archived) {
        setError(archived.failure, archiveFailedText);
        co_return;
    }
    QList<CrmContact> rows = m_contacts;
    rows.removeIf([&](const CrmContact& c) { return c.id == contactID; });
    assign(m_contacts, std::move(rows));
    // Lowered even when the contact was not among the loaded rows, since the total also counts
    // rows not loaded yet.
    assign(m_total, std::max<qint64>(0, m_total - 1));
    if (m_detail && m_detail->contact.id == contactID) {
        // Without the cancel, a detail reply still under way would go on for a contact that is no
        // longer shown. The dropped load does not clear its flag, so that is done here.
        m_detailLoad.cancel();
        assign(m_detailLoading, false);
        setDetail(std::nullopt);
    }
    // A reload under way may have been answered before the archive was stored: its list would
    // bring the contact back. A newer one replaces it.
    if (m_isLoading)
        co_await reload();
}

QCoro::Task<void> ContactsViewModel::openDetail(CrmContact contact)
{
    const LatestWins::Ticket ticket = m_detailLoad.begin();
    // Copied before the next line moves the contact away; the request and the check after the wait
    // both need it.
    const QString id = contact.id;
    setDetail(ContactDetail{std::move(contact), std::nullopt});
    assign(m_detailLoading, true);
    auto request = m_service.detail(m_agentID, id, ticket.token());
    const Outcome<ContactDetail> loaded = co_await attempt(std::move(request));
    // Another contact opened, the list shown again or the model gone: this reply is void.
    if (!ticket.isCurrent() || !m_detail || m_detail->contact.id != id)
        co_return;
    // After a failure the contact stays open as the list gave it, without a history.
    if (loaded)
        setDetail(*loaded);
    else
        setError(loaded.failure, detailFailedText);
    assign(m_detailLoading, false);
}

void ContactsViewModel::closeDetail()
{
    // The cancelled load returns before it clears the flag, so the flag is cleared here.
    m_detailLoad.cancel();
    assign(m_detailLoading, false);
    setDetail(std::nullopt);
}

std::unique_ptr<ContactEditSheetModel> ContactsViewModel::addSheet()
{
    const QPointer<ContactsViewModel> book(this);
    // The lambda is no coroutine: it passes the guard by value to `createIn`, whose frame keeps
    // its own copy. A running save therefore does not need the lambda, which goes with the sheet.
    return std::make_unique<ContactEditSheetModel>(ContactEditSheetModel::addTitle, std::nullopt,
                                                   [book](JSONObject body) { return createIn(book, std::move(body)); });
}

std::unique_ptr<ContactEditSheetModel> ContactsViewModel::editSheet()
{
    // The caller gets null when no contact is open and must check for it.
    if (!m_detail)
        return nullptr;
    const QPointer<ContactsViewModel> book(this);
    const QString id = m_detail->contact.id;
    return std::make_unique<ContactEditSheetModel>(
        ContactEditSheetModel::editTitle, m_detail->contact,
        [book, id](JSONObject body) { return updateIn(book, id, std::move(body)); });
}

std::shared_ptr<ContactImportModel> ContactsViewModel::importSheet()
{
    // The target is made from the employee bound now, so a later `bind` does not redirect the
    // import; the reload at its end reads whichever employee is bound then.
    return ContactImportModel::make(ContactImportTarget::agent(m_agentID), m_imports,
                                    ContactImportModel::reloading(this));
}
