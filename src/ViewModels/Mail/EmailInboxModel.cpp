/*
 * Keeps a mailbox list in step with a paged mail service and signals each change of value. Each
 * setter compares first and stays silent when nothing differs, so the loading code can call them
 * freely. A reload replaces the list, the cursor and the unread count, while loading more appends
 * behind the same cursor. Both hold a ticket across their await and touch the model afterwards
 * only while that ticket is current. Opening a message changes the list and the count at once and
 * does not wait for the service.
 */
#include "ViewModels/Mail/EmailInboxModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

EmailInboxModel::EmailInboxModel(QString agentId, Services services, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_service(std::move(services.mail))
{
}

EmailInboxModel::~EmailInboxModel() = default;

void EmailInboxModel::setFilter(Filter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
}

void EmailInboxModel::setOpened(std::optional<AgentEmailMessage> message)
{
    if (message == m_opened)
        return;
    m_opened = std::move(message);
    Q_EMIT openedChanged();
}

void EmailInboxModel::setItems(QList<AgentEmailMessage> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}

void EmailInboxModel::setUnreadTotal(qint64 total)
{
    if (total == m_unreadTotal)
        return;
    m_unreadTotal = total;
    Q_EMIT unreadTotalChanged();
}

void EmailInboxModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void EmailInboxModel::setLoadingMore(bool loadingMore)
{
    if (loadingMore == m_loadingMore)
        return;
    m_loadingMore = loadingMore;
    Q_EMIT loadingMoreChanged();
}

void EmailInboxModel::setError(QString error)
{
    if (error == m_error)
        return;
    m_error = std::move(error);
    Q_EMIT errorChanged();
}

void EmailInboxModel::setNextBeforeId(std::optional<qint64> cursor)
{
    if (cursor == m_nextBeforeId)
        return;
    m_nextBeforeId = cursor;
    Q_EMIT nextBeforeIdChanged();
}

QCoro::Task<void> EmailInboxModel::reload()
{
    const LatestWins::Ticket ticket = m_reload.begin();
    // An older page of the list being replaced no longer counts.
    m_older.cancel();
    // The cancelled loadMore() returns at its ticket check without clearing the flag, and a flag
    // left set would block later calls.
    setLoadingMore(false);
    // Rows already on screen stay there during a reload, so the flag goes up only for an empty
    // list.
    setLoading(m_items.isEmpty());
    setError(QString());
    Outcome<AgentEmailPage> reply = co_await attempt(m_service.list(m_agentId, m_filter, std::nullopt, ticket.token()));
    if (!ticket.isCurrent())
        co_return; // superseded by a newer reload, or the model went
    if (reply) {
        AgentEmailPage& page = *reply.value;
        // Counted before the items are moved out below. Without a total from the service only this
        // page counts: 3 unread among its messages gives 3.
        const qint64 unread = page.unreadTotal
            ? *page.unreadTotal
            : std::count_if(page.items.cbegin(), page.items.cend(),
                            [](const AgentEmailMessage& m) { return m.isUnread(); });
        setItems(std::move(page.items));
        setNextBeforeId(page.nextBeforeId);
        setUnreadTotal(unread);
    } else {
        // The previous list, cursor and count stay as they were beside the error.
        setError(userFacingMessage(reply.failure, failedText).value_or(failedText));
    }
    setLoading(false);
}

QCoro::Task<void> EmailInboxModel::loadMore()
{
    if (!m_nextBeforeId || m_loadingMore)
        co_return;
    const LatestWins::Ticket ticket = m_older.begin();
    setLoadingMore(true);
    Outcome<AgentEmailPage> reply
        = co_await attempt(m_service.list(m_agentId, m_filter, m_nextBeforeId, ticket.token()));
    if (!ticket.isCurrent())
        co_return; // a reload replaced the list meanwhile, or the model went
    if (reply) {
        // The list may have shifted between pages, so ids already shown are skipped: with 9, 8, 7
        // listed, a page of 7, 6, 5 appends 6 and 5.
        QSet<qint64> listed;
        listed.reserve(m_items.size());
        for (const AgentEmailMessage& m : std::as_const(m_items))
            listed.insert(m.id);
        QList<AgentEmailMessage> items = m_items;
        for (AgentEmailMessage& m : reply.value->items) {
            if (!listed.contains(m.id)) {
                listed.insert(m.id);
                items.append(std::move(m));
            }
        }
        setItems(std::move(items));
        setNextBeforeId(reply.value->nextBeforeId);
    }
    // Also reached after a failure; the cursor has not moved then, so the next call asks for the
    // same page.
    setLoadingMore(false);
}

void EmailInboxModel::open(const AgentEmailMessage& message)
{
    // `message` may be an entry of `items`, which is replaced below.
    const qint64 id = message.id;
    const bool unread = message.isUnread();
    setOpened(message);
    if (!unread)
        return;
    // The count never drops below zero: 1 becomes 0, and 0 stays 0.
    setUnreadTotal(std::max<qint64>(0, m_unreadTotal - 1));
    // The entry reads as read from now on, so opening it again neither counts nor asks again.
    const QString readMark = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    // A copy is edited because setItems() compares with m_items; changed in place, the two would
    // be equal and no signal would follow.
    QList<AgentEmailMessage> items = m_items;
    for (AgentEmailMessage& m : items)
        if (m.id == id && m.isUnread())
            m.readAt = readMark;
    setItems(std::move(items));
    // A write the owner started: not tied to this model, it runs to its end.
    auto marking = m_service.markRead({id});
}
