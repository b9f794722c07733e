#pragma once

#include "Models/Billing/EconomicsDashboard.h"
#include "Services/Billing/WalletService.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

// The money the account's employees brought in, read once for the billing page's card.
// Only a read that succeeded counts: a failed one leaves no dashboard and the next load()
// asks again; a cancelled one writes nothing. No text is ever shown for a failure. Main thread.
class EconomicsModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        WalletService wallet;
    };

    explicit EconomicsModel(Services services, QObject* parent = nullptr);
    ~EconomicsModel() override;

    const std::optional<EconomicsDashboard>& dashboard() const { return m_dashboard.value(); }
    bool isLoaded() const { return m_dashboard.loaded(); }
    // A dashboard worth its card (EconomicsDashboard::isWorthShowing).
    bool isShown() const { return dashboard() && dashboard()->isWorthShowing(); }

    // Reads the dashboard unless one was read. Never throws.
    QCoro::Task<void> load();
    // The card goes: a read on its way ends and writes nothing.
    void leave();

    // "$1500" for a whole amount, else "$1234.50": a point, no grouping, under every locale;
    // a negative amount keeps its minus after the dollar sign.
    static QString usd(double amount);
    // "3 payments still awaiting reconciliation" (the same words for 1).
    static QString unreconciledText(qint64 count);

Q_SIGNALS:
    void changed();

private:
    WalletService m_service;
    // The card hears only of the dashboard's first reading: a failure shows nothing.
    RemoteSection<EconomicsDashboard> m_dashboard{QStringLiteral("money dashboard"), [this] {
                                                      if (m_dashboard.loaded() && !std::exchange(m_told, true))
                                                          Q_EMIT changed();
                                                  }};
    bool m_told = false;
};
