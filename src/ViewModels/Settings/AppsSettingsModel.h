#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/Agent.h"
#include "Models/Browser/ExternalApiKey.h"
#include "Models/Settings/ConnectedAccount.h"
#include "Models/Settings/Connector.h"
#include "Models/Settings/ExternalApiCatalogEntry.h"
#include "Models/Settings/PaymentAccount.h"
#include "Services/Settings/ExternalKeysService.h"
#include "Services/Settings/GovernanceService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <optional>

// What the apps page shows and changes: the outside accounts connected for the employee
// picked on it, and, account-wide, the payout accounts, the connector catalogue, the user's
// keys for outside APIs and the catalogue of APIs that take one. It connects a connector with
// a key or a user name and password, disconnects an account, and adds or removes an API key,
// one of the four at a time (`busy`); and it filters both catalogues by their search texts,
// leaving out what is connected already.
//
// The employee asked for last is the only one that counts: a load of another employee drops
// the accounts shown and whatever an earlier load or read brings back. An action is the
// owner's and account-wide: its outcome shows whichever employee is picked when it ends. A load sends one
// request at a time: accounts, payouts, keys, then each catalogue while none is held. A load
// that read everything counts as done, and loading that employee again sends nothing; a
// failed or cancelled read leaves it to be done again. A failed accounts read or action shows
// in `error`; a failed read of one of the other lists keeps what the list held and shows in
// that list's own failure text, which goes when the list is next read. Actions are never
// cancelled, not even by the model's end: their replies then touch nothing. Main thread.
class AppsSettingsModel : public QObject {
    Q_OBJECT
public:
    // The key of a load without an employee.
    static inline const QString noAgentKey = QStringLiteral("\u2014");

    struct Services {
        GovernanceService gov;
        ExternalKeysService keys;
        // The service's address, which the web pages the page opens are resolved against.
        QUrl serviceAddress;
    };

    explicit AppsSettingsModel(Services services, QObject* parent = nullptr);
    ~AppsSettingsModel() override;

    const QList<ConnectedAccount>& accounts() const { return m_accounts; }
    const QList<PaymentAccount>& payouts() const { return m_payouts; }
    const QList<Connector>& connectors() const { return m_connectors; }
    const QList<ExternalApiCatalogEntry>& apiCatalog() const { return m_apiCatalog; }
    const QList<ExternalApiKey>& apiKeys() const { return m_apiKeys; }
    const QString& connectorQuery() const { return m_connectorQuery; }
    const QString& apiQuery() const { return m_apiQuery; }
    bool isLoading() const { return m_isLoading; }
    bool busy() const { return m_busy; }
    const QString& notice() const { return m_notice; }
    const std::optional<QString>& error() const { return m_error; }
    // "Could not load …" with the reason, while the last read of that list failed.
    const std::optional<QString>& payoutsError() const { return m_payoutsError; }
    const std::optional<QString>& apiKeysError() const { return m_apiKeysError; }
    const std::optional<QString>& connectorsError() const { return m_connectorsError; }
    const std::optional<QString>& apiCatalogError() const { return m_apiCatalogError; }
    const std::optional<QString>& agentId() const { return m_agentId; }

    // The lower-cased connector slugs of the accounts; the lower-cased slugs of the keys.
    QSet<QString> connectedSlugs() const;
    QSet<QString> connectedApiSlugs() const;
    // The catalogue entries not connected yet that match the search text, in catalogue order.
    QList<Connector> visibleConnectors() const;
    QList<ExternalApiCatalogEntry> visibleApiEntries() const;

    // The service's web page where payouts and the connectors that sign in there are set up.
    static inline const QString dashboardPath = QStringLiteral("/vesk-dashboard");
    // The host name of the service's web address.
    QString serviceHost() const;
    // The path resolved against the service's web address.
    QUrl webAddress(const QString& path) const;
    // Hands the address of the path to the desktop browser (http and https only); whether it did.
    bool openWeb(const QString& path) const;

    void setConnectorQuery(const QString& query);
    void setApiQuery(const QString& query);

    // Loads everything the page shows for the employee (none: the account-wide accounts).
    QCoro::Task<void> load(std::optional<Agent> agent);
    // Reads the accounts, payouts and keys again.
    QCoro::Task<void> refresh();
    // The page passes a key alone, or a user name and a password without a key.
    QCoro::Task<void> connect(Connector connector, std::optional<QString> apiKey, std::optional<QString> username,
                              std::optional<QString> password);
    QCoro::Task<void> disconnect(ConnectedAccount account);
    QCoro::Task<void> connectApi(ExternalApiCatalogEntry entry, QString secret);
    QCoro::Task<void> disconnectApi(ExternalApiKey key);

    // The name an account goes by: its display name when not empty; else its connector slug,
    // when not empty, with "-" read as a space and capitalised word by word; else its
    // provider, even empty; else "Connection".
    static QString accountName(const ConnectedAccount& account);
    // The name a stored key goes by: its label when it has one, even empty; else its slug.
    static QString keyName(const ExternalApiKey& key);
    // The search text as matched: spaces and tabs trimmed from both ends, lower-cased.
    static QString normalizedQuery(const QString& query);
    // A connector matches by name or category, an API entry by label or slug: a plain
    // substring of the lower-cased text; every entry matches an empty query.
    static bool matches(const Connector& connector, const QString& normalizedQuery);
    static bool matches(const ExternalApiCatalogEntry& entry, const QString& normalizedQuery);

Q_SIGNALS:
    void accountsChanged();
    void payoutsChanged();
    void connectorsChanged();
    void apiCatalogChanged();
    void apiKeysChanged();
    void connectorQueryChanged();
    void apiQueryChanged();
    void loadingChanged();
    void busyChanged();
    // notice or error.
    void feedbackChanged();
    // Any of the four lists' own failure texts.
    void listErrorsChanged();

private:
    enum class Read { Done, Failed, Cancelled, Gone };
    using StillCurrent = std::function<bool()>;

    // Reads the accounts, then the payouts, then the keys, each written while `current` holds.
    QCoro::Task<Read> readLists(StillCurrent current, CancellationToken cancel);
    // Whether a read begun in pick `pick` may still write.
    StillCurrent actionWatch(quint64 pick) const;
    // The frame of the four actions: one at a time, texts emptied, the request sent, then the
    // success text and the lists read again, or the refusal's text.
    QCoro::Task<void> act(std::function<QCoro::Task<void>()> send, QString success,
                          std::function<QString(std::exception_ptr)> refusal);

    void setAccounts(QList<ConnectedAccount> accounts);
    void setPayouts(QList<PaymentAccount> payouts);
    void setConnectors(QList<Connector> connectors);
    void setApiCatalog(QList<ExternalApiCatalogEntry> catalog);
    void setApiKeys(QList<ExternalApiKey> keys);
    void setLoading(bool loading);
    void setBusy(bool busy);
    void setNotice(QString notice);
    void setError(std::optional<QString> error);
    void setListError(std::optional<QString>& field, std::optional<QString> text);

    QList<ConnectedAccount> m_accounts;
    QList<PaymentAccount> m_payouts;
    QList<Connector> m_connectors;
    QList<ExternalApiCatalogEntry> m_apiCatalog;
    QList<ExternalApiKey> m_apiKeys;
    QString m_connectorQuery;
    QString m_apiQuery;
    bool m_isLoading = false;
    bool m_busy = false;
    QString m_notice;
    std::optional<QString> m_error;
    std::optional<QString> m_payoutsError;
    std::optional<QString> m_apiKeysError;
    std::optional<QString> m_connectorsError;
    std::optional<QString> m_apiCatalogError;
    GovernanceService m_gov;
    ExternalKeysService m_keys;
    QUrl m_serviceAddress;
    std::optional<QString> m_agentId;
    // The key of the load started last, and of the last load that read everything.
    std::optional<QString> m_loadKey;
    std::optional<QString> m_loadedKey;
    // Counts the loads of another employee; an action writes only under the pick it began in.
    quint64 m_pick = 0;
    LatestWins m_load{QStringLiteral("apps settings")};
    Lifetime m_lifetime;
};
