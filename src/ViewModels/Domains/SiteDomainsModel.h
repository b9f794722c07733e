#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Domains/OwnerSite.h"
#include "Models/Domains/SiteDomain.h"
#include "Models/Domains/SiteHostname.h"
#include "Services/Domains/SiteDomainService.h"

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
class SiteDomainsModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        SiteDomainService domains;
    };

    explicit SiteDomainsModel(Services services, QString projectSlug = {}, QObject* parent = nullptr);
    ~SiteDomainsModel() override;

    const QList<SiteDomain>& domains() const { return m_domains; }
    const QList<SiteHostname>& hostnames() const { return m_hostnames; }
    const QList<OwnerSite>& sites() const { return m_sites; }
    // The hosts shown under a domain's card: those whose domain id is the domain's, in order.
    QList<SiteHostname> hostsOf(const QString& domainID) const;
    bool isLoading() const { return m_loading; }
    const QString& busyID() const { return m_busyID; }
    const QString& errorText() const { return m_errorText; }
    bool needsLogin() const { return m_needsLogin; }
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
    void setError(std::exception_ptr failure, const QString& fallback);

    SiteDomainService m_service;
    QString m_projectSlug;
    QList<SiteDomain> m_domains;
    QList<SiteHostname> m_hostnames;
    QList<OwnerSite> m_sites;
    bool m_loading = true;
    QString m_busyID;
    QString m_errorText;
    bool m_needsLogin = false;
    QSet<QString> m_expanded;
    LatestWins m_listLoad{QStringLiteral("site domains")};
    // Last: ends first.
    Lifetime m_lifetime;
};
