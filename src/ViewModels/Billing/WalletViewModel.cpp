/*
 * Reads the wallet and its paged charge history, and raises one changed() for each batch of edits.
 * Shown fields go through set(), which marks m_dirty on a real difference; a Notify in the same
 * scope turns that mark into the signal when it ends. Each request takes a ticket from its own
 * LatestWins, and the ticket is checked after the wait before a member is written. load() runs
 * loadHistory(true) as its second half.
 */
#include "ViewModels/Billing/WalletViewModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Billing/TransactionsPage.h"
#include "Models/Foundation/ErrorText.h"

#include <QSet>

#include <functional>

WalletViewModel::WalletViewModel(Services services, QObject* parent)
    : QObject(parent)
    , m_service(services.wallet)
{
}

WalletViewModel::~WalletViewModel()
{
    leave();
}

void WalletViewModel::leave()
{
    m_load.cancel();
    m_firstPage.cancel();
    m_earlierPage.cancel();
}

template <class T>
void WalletViewModel::set(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    m_dirty = true;
}

namespace {

// Emits once for every change made in its scope.
class Notify {
public:
    Notify(bool& dirty, std::function<void()> emit) : m_dirty(dirty), m_emit(std::move(emit)) {}
    ~Notify()
    {
        if (m_dirty) {
            // Cleared before the emit, so a change that a slot makes during it is not wiped
            // afterwards.
            m_dirty = false;
            m_emit();
        }
    }

private:
    bool& m_dirty;
    std::function<void()> m_emit;
};

} // namespace

QCoro::Task<void> WalletViewModel::load()
{
    const LatestWins::Ticket ticket = m_load.begin();
    {
        // The block closes before the co_await, so listeners hear of the loading state while the
        // request is still out.
        Notify notify(m_dirty, [this] { Q_EMIT changed(); });
        set(m_isLoading, true);
        set(m_error, std::optional<QString>());
        set(m_needsLogin, false);
    }
    const Outcome<WalletResponse> reply = co_await attempt(m_service.wallet(ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    if (reply.cancelled()) {
        Notify notify(m_dirty, [this] { Q_EMIT changed(); });
        set(m_isLoading, false);
        co_return;
    }
    // Tested ahead of the general failure branch, so a 401 sets no error line; the wallet and list
    // held before stay.
    if (!reply && isUnauthorized(reply.failure)) {
        Notify notify(m_dirty, [this] { Q_EMIT changed(); });
        set(m_needsLogin, true);
        set(m_isLoading, false);
        co_return;
    }
    {
        Notify notify(m_dirty, [this] { Q_EMIT changed(); });
        if (reply) {
            set(m_wallet, std::optional<WalletSnapshot>(reply->wallet));
            set(m_transactions, reply->recentTransactions);
        } else {
            set(m_error, std::optional<QString>(ErrorText::message(reply.failure)));
        }
    }
    // The bookings from the wallet reply are already on show; m_isLoading stays true until the
    // history request has ended too.
    co_await loadHistory(true);
    if (!ticket.isCurrent())
        co_return;
    Notify notify(m_dirty, [this] { Q_EMIT changed(); });
    set(m_isLoading, false);
}

QCoro::Task<void> WalletViewModel::loadHistory(bool reset)
{
    if (!reset && (!m_hasMore || m_isLoadingMore))
        co_return;
    LatestWins::Ticket ticket;
    qint64 asked = 1;
    {
        Notify notify(m_dirty, [this] { Q_EMIT changed(); });
        if (reset) {
            // The first page replaces whatever an earlier page would have added to.
            m_earlierPage.cancel();
            set(m_isLoadingMore, false);
            ticket = m_firstPage.begin();
            m_page = 1;
        } else {
            ticket = m_earlierPage.begin();
            set(m_isLoadingMore, true);
            // m_page moves only after a good reply: at page 2, a failed request for page 3 leaves
            // it at 2.
            asked = m_page + 1;
        }
    }
    const Outcome<TransactionsPage> reply = co_await attempt(m_service.transactions(asked, ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    Notify notify(m_dirty, [this] { Q_EMIT changed(); });
    set(m_isLoadingMore, false);
    if (!reply)
        co_return; // the same page is asked again
    if (reset) {
        set(m_transactions, reply->transactions);
    } else {
        // Pages can overlap when the history grows between two requests, so rows already held are
        // skipped by id.
        QSet<QString> held;
        for (const WalletTransaction& t : m_transactions)
            held.insert(t.id);
        QList<WalletTransaction> merged = m_transactions;
        for (const WalletTransaction& t : reply->transactions)
            if (!held.contains(t.id))
                merged.append(t);
        set(m_transactions, merged);
    }
    // With a total of 45, 40 rows held leave more to ask for and 45 end the paging; without a
    // total, only an empty page ends it.
    m_page = asked;
    // A page that brought nothing ends the paging, whatever the count says it should hold.
    const bool more = !reply->transactions.isEmpty() && (!reply->total || m_transactions.size() < *reply->total);
    set(m_hasMore, more);
}
