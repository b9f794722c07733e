#pragma once

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Domains/OwnerSite.h"
#include "Models/Domains/SiteDomain.h"
#include "Models/Domains/SiteHostname.h"
#include "Services/Domains/SiteDomainService.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

// The owner's site domains as the settings page shows them: the domains, their host names and
// the published sites, one error line for the whole page, the domain whose check or removal
// runs, and which domains' DNS records are open (kept across reloads).
//
// Loads are newest-wins: a reply older than the newest load is dropped, and a cancelled one
// changes nothing. A reply whose list cannot be read keeps what that list showed and says
// "Could not load domains"; its other lists still apply. A 401 on the list asks the owner to
// sign in instead of showing an error. Writes (connect, check, remove, point a host, unlink)
// are never cancelled by the page going: they reach the service, and touch nothing once the
// model is gone.
//
// The line shows a write's failure until the next write or load; else the last load's failure,
// which a load that succeeds takes away and a write puts aside.
class SiteDomainsModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        SiteDomainService domains;
    };

    static inline const QString loadFailedText = QStringLiteral("Could not load domains");

    explicit SiteDomainsModel(Services services, QString projectSlug = {}, QObject* parent = nullptr);
    ~SiteDomainsModel() override;

    const QList<SiteDomain>& domains() const { return lists().domains; }
    const QList<SiteHostname>& hostnames() const { return lists().hostnames; }
    const QList<OwnerSite>& sites() const { return lists().sites; }
    // The hosts shown under a domain's card: those whose domain id is the domain's, in order.
    QList<SiteHostname> hostsOf(const QString& domainID) const;
    // A load runs (true before the first one).
    bool isLoading() const { return m_lists.loading() || !m_lists.asked(); }
    const QString& busyID() const { return m_busyID; }
    QString errorText() const;
    bool needsLogin() const;
    bool isExpanded(const QString& domainID) const { return m_expanded.contains(domainID); }

    // The page leaves: the list load ends; writes go on.
    void leave();

    QCoro::Task<void> load();
    // The sheets' operations: true when the service took it (after the lists reloaded).
    QCoro::Task<bool> connectDomain(QString domain, QString kind);
    QCoro::Task<bool> attach(SiteDomain domain, QString siteID, QString hostname);
    QCoro::Task<void> verify(SiteDomain domain);
    QCoro::Task<void> remove(SiteDomain domain);
    QCoro::Task<void> detach(SiteHostname host);
    void toggleExpanded(const QString& domainID);

Q_SIGNALS:
    void changed();

private:
    // What the page shows of the last replies: each list as its last readable answer left it.
    struct Lists {
        QList<SiteDomain> domains;
        QList<SiteHostname> hostnames;
        QList<OwnerSite> sites;
        // The reply that made these could not read one of its lists.
        bool partlyUnreadable = false;
    };
    const Lists& lists() const;
    // One read of the lists, laid over what is shown.
    QCoro::Task<Lists> read(CancellationToken cancel);
    void setError(std::exception_ptr failure, const QString& fallback);
    // A write begins: its line replaces whatever the line said.
    void beginWrite();

    SiteDomainService m_service;
    QString m_projectSlug;
    QString m_busyID;
    QString m_writeError;
    // A write began since the last load did: the load's failure stands aside.
    bool m_loadFailureAside = false;
    QSet<QString> m_expanded;
    RemoteSection<Lists> m_lists{QStringLiteral("site domains"), [this] { Q_EMIT changed(); },
                                 [](std::exception_ptr failure) {
                                     return userFacingMessage(failure, loadFailedText).value_or(QString());
                                 }};
    // Last: ends first.
    Lifetime m_lifetime;
};
