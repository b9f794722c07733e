#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Browser/ExternalApiKey.h"
#include "Models/Settings/ConnectedAccount.h"
#include "Models/Settings/Connector.h"
#include "Models/Settings/ExternalApiCatalogEntry.h"
#include "Models/Settings/PaymentAccount.h"
#include "Views/Settings/AgentScopedBody.h"
#include "Views/Settings/AppsListRow.h"
#include "Views/Settings/KeyEntrySheet.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class AppsSearchRow;
class AppsSettingsModel;
class SettingsButtonRow;
class SettingsLoadingCard;
class WindowedColumn;

// The apps page's body for the picked employee, in four blocks: "Connected accounts" (the
// employee's, each with Disconnect), "Payouts" (the payout accounts and the row that opens
// their set-up on the service's web page), "Connect an app" (the connector catalogue, searched,
// the first twelve shown) and "API-ready sites" (the stored keys, each with Disconnect, and the
// catalogue of APIs that take one, searched, the first ten shown); below them the model's
// notice and error. A connector that takes a key, and a catalogue API, open a KeyEntrySheet;
// the other connectors are set up on the service's web page. While the model loads with no
// accounts and no connectors, one spinner card stands in for the blocks. A list read again
// keeps the row of every item that stayed as it was. It shows what its model holds and calls
// it; the body owns its model.
class AppsBody : public AgentScopedBody {
    Q_OBJECT
public:
    static constexpr qsizetype connectorRows = 12;
    static constexpr qsizetype apiRows = 10;

    // Adopts the model.
    explicit AppsBody(AppsSettingsModel* model, QWidget* parent = nullptr);
    ~AppsBody() override;

    void showAgent(const Agent& agent) override;

    AppsSettingsModel& model() const { return *m_model; }
    SettingsLoadingCard* loadingCard() const { return m_loading; }
    QWidget* blocks() const { return m_blocks; }
    ThemedLabel* noticeLabel() const { return m_notice; }
    ThemedLabel* errorLabel() const { return m_error; }
    SettingsButtonRow* payoutsButton() const { return m_payoutsButton; }
    AppsSearchRow* connectorSearch() const { return m_connectorSearch; }
    AppsSearchRow* apiSearch() const { return m_apiSearch; }
    ThemedLabel* apiDescription() const { return m_apiDescription; }
    // The five lists, each a column whose rows exist while they lie near the page's view.
    WindowedColumn* accountList() const { return m_accountList; }
    WindowedColumn* payoutList() const { return m_payoutList; }
    WindowedColumn* connectorList() const { return m_connectorList; }
    WindowedColumn* keyList() const { return m_keyList; }
    WindowedColumn* apiList() const { return m_apiList; }
    // The row widgets that exist now, in order.
    QList<AppsListRow*> accountRows() const;
    QList<AppsListRow*> payoutRows() const;
    QList<AppsListRow*> connectorRowsShown() const;
    QList<AppsListRow*> keyRows() const;
    QList<AppsListRow*> apiRowsShown() const;
    // The empty or overflow line under a list; null while there is none.
    ThemedLabel* accountsEmptyLine() const;
    ThemedLabel* connectorsTrailer() const;
    ThemedLabel* apiTrailer() const;
    // The failure lines of the payout, key, connector and API catalogue reads; hidden while
    // none failed.
    ThemedLabel* payoutsFailure() const { return m_payoutsFailure; }
    ThemedLabel* keysFailure() const { return m_keysFailure; }
    ThemedLabel* connectorsFailure() const { return m_connectorsFailure; }
    ThemedLabel* apiCatalogFailure() const { return m_apiCatalogFailure; }
    // The key sheet open now, if any.
    KeyEntrySheet* sheet() const { return m_sheet; }

    // What the rows and lines say.
    static AppsListRow::Line accountLine(const ConnectedAccount& account);
    static QString payoutLine(const PaymentAccount& payout);
    static QString payoutsTitle(bool none, const QString& host);
    static QString connectorKind(const Connector& connector);
    static QString connectorLine(const Connector& connector);
    static QString overflowText(qsizetype hidden);
    static QString connectorPlaceholder(qsizetype count);
    static QString apiDescriptionText(qsizetype count, const QString& name);
    static QString connectorSheetTitle(const Connector& connector);
    static QString connectorSheetHint(const Connector& connector);
    static QString apiSheetTitle(const ExternalApiCatalogEntry& entry);
    static QString apiSheetHint(const ExternalApiCatalogEntry& entry);

    // What the buttons do.
    void openConnectorSheet(const Connector& connector);
    void openApiSheet(const ExternalApiCatalogEntry& entry);
    void openWeb(const QString& path);

private:
    QWidget* connectedCard();
    QWidget* payoutsCard();
    QWidget* connectorsCard();
    QWidget* apiCard();
    AppsListRow* accountRow(const ConnectedAccount& account) const;
    AppsListRow* payoutRow(const PaymentAccount& payout) const;
    AppsListRow* connectorRow(const Connector& connector);
    AppsListRow* keyRow(const ExternalApiKey& key) const;
    AppsListRow* apiRow(const ExternalApiCatalogEntry& entry);
    void syncFrame();
    void syncAccounts();
    void syncPayouts();
    void syncConnectors();
    void syncKeys();
    void syncApis();
    void syncBusy();
    void syncFeedback();
    void syncListErrors();
    // Whether the row's button waits while an action runs ("Connect ↗" does not).
    void applyBusy(AppsListRow* row) const;
    void present(KeyEntrySheet* sheet);

    AppsSettingsModel* m_model;
    std::optional<Agent> m_agent;
    // What each column shows, one row an item (the columns read them).
    QList<ConnectedAccount> m_accounts;
    QList<PaymentAccount> m_payouts;
    QList<Connector> m_connectors;
    QList<ExternalApiKey> m_keys;
    QList<ExternalApiCatalogEntry> m_apis;
    SettingsLoadingCard* m_loading = nullptr;
    QWidget* m_blocks = nullptr;
    ThemedLabel* m_notice = nullptr;
    ThemedLabel* m_error = nullptr;
    WindowedColumn* m_accountList = nullptr;
    WindowedColumn* m_payoutList = nullptr;
    WindowedColumn* m_connectorList = nullptr;
    WindowedColumn* m_keyList = nullptr;
    WindowedColumn* m_apiList = nullptr;
    SettingsButtonRow* m_payoutsButton = nullptr;
    AppsSearchRow* m_connectorSearch = nullptr;
    AppsSearchRow* m_apiSearch = nullptr;
    ThemedLabel* m_apiDescription = nullptr;
    ThemedLabel* m_payoutsFailure = nullptr;
    ThemedLabel* m_keysFailure = nullptr;
    ThemedLabel* m_connectorsFailure = nullptr;
    ThemedLabel* m_apiCatalogFailure = nullptr;
    ThemedLabel* m_accountsEmpty = nullptr;
    ThemedLabel* m_connectorsTrailer = nullptr;
    ThemedLabel* m_apiTrailer = nullptr;
    QPointer<KeyEntrySheet> m_sheet;
};
