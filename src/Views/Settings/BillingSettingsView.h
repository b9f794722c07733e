#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Billing/WalletSnapshot.h"
#include "Models/Billing/WalletTransaction.h"
#include "Models/Settings/UserPlanResponse.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class BillingPlanRow;
class BillingTransactionRow;
class EconomicsCard;
class EconomicsModel;
class PlanSettingsModel;
class QLabel;
class SettingsButtonRow;
class SettingsCard;
class SettingsScaffold;
class WalletViewModel;

// The billing page: the token balance with what is held and what remains, the money the
// employees brought in, the plan with its usage, the plans on offer and the paged charge
// history, and the error line of the wallet under them. Buying tokens and changing plan open
// the service's pricing page in the browser: no card or payment data passes through here.
// Each showing loads the wallet and then the plan; the page takes its three models and ends
// them with itself. A block is made again only when what it shows changed.
class BillingSettingsView : public QWidget {
    Q_OBJECT
public:
    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");
    static inline const QString noChargesText = QStringLiteral("No charges yet.");
    static inline const QString earlierText = QStringLiteral("Show earlier charges");
    static inline const QString loadingMoreText = QStringLiteral("Loading…");

    BillingSettingsView(WalletViewModel* wallet, PlanSettingsModel* plan, EconomicsModel* economics,
                        QWidget* parent = nullptr);
    ~BillingSettingsView() override;

    SettingsScaffold* scaffold() const { return m_scaffold; }
    WalletViewModel& wallet() const { return *m_wallet; }
    // Null while it does not show.
    QLabel* signInLabel() const;
    QWidget* loadingCard() const;
    QLabel* availableLabel() const { return m_available; }
    // The trailing value of the row with this title in the balance or plan block, or null.
    QLabel* rowValue(const QString& title) const;
    // The description of the row with this title in the plan block, or null.
    QLabel* rowDescription(const QString& title) const;
    SettingsButtonRow* buyTokensButton() const { return m_buyTokens; }
    SettingsButtonRow* changePlanButton() const { return m_changePlan; }
    SettingsButtonRow* earlierButton() const { return m_earlier; }
    EconomicsCard* economicsCard() const { return m_economics; }
    QList<BillingTransactionRow*> transactionRows() const;
    QList<BillingPlanRow*> planRows() const;
    QLabel* noChargesLabel() const { return m_noCharges; }
    QLabel* errorLabel() const { return m_error; }
    bool showsPlanBlock() const;
    bool showsPlansBlock() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QCoro::Task<void> appear();
    void sync();
    void buildBalance();
    void buildPlan();
    void buildPlans();
    void buildActivity();
    // An earlier page came: its rows join the card; the rows shown stay as they are.
    bool appendActivity();
    void addEarlierButton(SettingsCard* card);
    // Puts `content` in `slot` in place of what it held.
    static void fill(QWidget* slot, QWidget* content);

    WalletViewModel* m_wallet;
    PlanSettingsModel* m_plan;
    EconomicsModel* m_economicsModel;
    SettingsScaffold* m_scaffold;
    // The page's entries in their order; each holds one block or nothing.
    QWidget* m_signInSlot;
    QWidget* m_loadingSlot;
    QWidget* m_balanceSlot;
    QWidget* m_earningsSlot;
    QWidget* m_planSlot;
    QWidget* m_plansSlot;
    QWidget* m_activitySlot;
    QLabel* m_error;

    EconomicsCard* m_economics = nullptr;
    QLabel* m_available = nullptr;
    SettingsButtonRow* m_buyTokens = nullptr;
    SettingsButtonRow* m_changePlan = nullptr;
    SettingsButtonRow* m_earlier = nullptr;
    QLabel* m_noCharges = nullptr;
    SettingsCard* m_historyCard = nullptr;
    QWidget* m_earlierDivider = nullptr;

    // What the blocks were made from.
    std::optional<WalletSnapshot> m_builtWallet;
    std::optional<QList<WalletTransaction>> m_builtTransactions;
    bool m_builtHasMore = false;
    std::optional<std::optional<UserPlanResponse>> m_builtPlan;
    Lifetime m_lifetime;
};
