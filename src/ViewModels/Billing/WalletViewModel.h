#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Models/Billing/WalletSnapshot.h"
#include "Models/Billing/WalletTransaction.h"
#include "Services/Billing/WalletService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The wallet and its charge history as the billing page shows them. load() reads the
// snapshot with the latest bookings and then the first page of the history, which takes their
// place; loadEarlier() appends the next earlier page, each page asked once however often it
// is clicked.
//
// Loads are newest-wins: a newer load (or a first page asked again) drops the reply of the one
// before, and a first page asked again also drops an earlier page still on its way. A
// cancelled load writes nothing. A 401 on the wallet asks for a sign-in and reads no history;
// another failure is the error line, and the history is read all the same. A history page that
// fails, or cannot be read, changes nothing but the "loading more" flag, so the same page is
// asked again; an empty page ends the paging whatever "total" says. Only a change notifies.
// Main thread.
class WalletViewModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        WalletService wallet;
    };

    explicit WalletViewModel(Services services, QObject* parent = nullptr);
    ~WalletViewModel() override;

    const std::optional<WalletSnapshot>& wallet() const { return m_wallet; }
    const QList<WalletTransaction>& transactions() const { return m_transactions; }
    bool isLoading() const { return m_isLoading; }
    bool needsLogin() const { return m_needsLogin; }
    const std::optional<QString>& error() const { return m_error; }
    bool hasMore() const { return m_hasMore; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    // The last history page received (1 before any).
    qint64 page() const { return m_page; }

    // The wallet, then the first page of the history. Never throws.
    QCoro::Task<void> load();
    // reset: the first page, replacing the list; else the next earlier page, appended (nothing
    // when no more is known or one is on its way). Never throws.
    QCoro::Task<void> loadHistory(bool reset);

    // The page goes: what is on its way ends and writes nothing.
    void leave();

Q_SIGNALS:
    void changed();

private:
    template <class T>
    void set(T& field, const T& value);

    std::optional<WalletSnapshot> m_wallet;
    QList<WalletTransaction> m_transactions;
    bool m_isLoading = false;
    bool m_needsLogin = false;
    std::optional<QString> m_error;
    bool m_hasMore = false;
    bool m_isLoadingMore = false;
    qint64 m_page = 1;
    bool m_dirty = false;
    WalletService m_service;
    LatestWins m_load{QStringLiteral("wallet")};
    LatestWins m_firstPage{QStringLiteral("charge history")};
    LatestWins m_earlierPage{QStringLiteral("earlier charges")};
};
