#include "ViewModels/Domains/SiteDomainsModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "ViewModels/Domains/DomainListEdits.h"

SiteDomainsModel::SiteDomainsModel(Services services, QString projectSlug, QObject* parent)
    : QObject(parent)
    , m_service(std::move(services.domains))
    , m_projectSlug(std::move(projectSlug))
{
}

SiteDomainsModel::~SiteDomainsModel()
{
    m_lifetime.end();
}

QList<SiteHostname> SiteDomainsModel::hostsOf(const QString& domainID) const
{
    QList<SiteHostname> hosts;
    for (const SiteHostname& host : m_hostnames)
        if (host.siteDomainID && *host.siteDomainID == domainID)
            hosts << host;
    return hosts;
}

void SiteDomainsModel::leave()
{
    m_listLoad.cancel();
}

void SiteDomainsModel::setError(std::exception_ptr failure, const QString& fallback)
{
    m_errorText = userFacingMessage(std::move(failure), fallback).value_or(QString());
}

QCoro::Task<void> SiteDomainsModel::load()
{
    const LatestWins::Ticket ticket = m_listLoad.begin();
    m_loading = true;
    m_errorText.clear();
    m_needsLogin = false;
    Q_EMIT changed();
    const Outcome<SiteDomainsResponse> reply = co_await attempt(m_service.load(m_projectSlug, ticket.token()));
    if (!ticket.isCurrent() || reply.cancelled())
        co_return;
    if (reply) {
        // A list that could not be read keeps what it showed; the others still apply.
        bool unreadable = false;
        const auto adopt = [&unreadable](auto& shown, const auto& arrived) {
            if (arrived.dropped)
                unreadable = true;
            else
                shown = arrived.items;
        };
        adopt(m_domains, reply->domains);
        adopt(m_hostnames, reply->hostnames);
        adopt(m_sites, reply->sites);
        if (unreadable)
            m_errorText = QStringLiteral("Could not load domains");
    } else if (isUnauthorized(reply.failure)) {
        m_needsLogin = true;
    } else {
        setError(reply.failure, QStringLiteral("Could not load domains"));
    }
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<bool> SiteDomainsModel::connectDomain(QString domain, QString kind)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_errorText.clear();
    Q_EMIT changed();
    const Outcome<SiteDomain> reply = co_await attempt(m_service.connect(std::move(domain), std::move(kind)));
    if (!watch || reply.cancelled())
        co_return false;
    if (!reply) {
        setError(reply.failure, QStringLiteral("Could not connect this domain"));
        Q_EMIT changed();
        co_return false;
    }
    co_await load();
    co_return bool(watch);
}

QCoro::Task<bool> SiteDomainsModel::attach(SiteDomain domain, QString siteID, QString hostname)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_errorText.clear();
    Q_EMIT changed();
    const Outcome<void> reply = co_await attempt(m_service.attach(domain.id, std::move(siteID), std::move(hostname)));
    if (!watch || reply.cancelled())
        co_return false;
    if (!reply) {
        setError(reply.failure, QStringLiteral("Could not point the site at this host"));
        Q_EMIT changed();
        co_return false;
    }
    co_await load();
    co_return bool(watch);
}

QCoro::Task<void> SiteDomainsModel::verify(SiteDomain domain)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyID = domain.id;
    m_errorText.clear();
    Q_EMIT changed();
    const Outcome<SiteDomain> reply = co_await attempt(m_service.verify(domain.id));
    if (!watch)
        co_return;
    if (reply) {
        // In place, when the domain is still listed; a list changed meanwhile drops the reply.
        DomainListEdits::replace(m_domains, domain.id, *reply);
    } else if (!reply.cancelled()) {
        setError(reply.failure, QStringLiteral("Could not check this domain"));
    }
    m_busyID.clear();
    Q_EMIT changed();
}

QCoro::Task<void> SiteDomainsModel::remove(SiteDomain domain)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyID = domain.id;
    m_errorText.clear();
    Q_EMIT changed();
    const Outcome<void> reply = co_await attempt(m_service.remove(domain.id));
    if (!watch)
        co_return;
    if (reply)
        DomainListEdits::remove(m_domains, domain.id);
    else if (!reply.cancelled())
        setError(reply.failure, QStringLiteral("Could not remove this domain"));
    m_busyID.clear();
    Q_EMIT changed();
}

QCoro::Task<void> SiteDomainsModel::detach(SiteHostname host)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_errorText.clear();
    Q_EMIT changed();
    const Outcome<void> reply = co_await attempt(m_service.detach(host.id));
    if (!watch)
        co_return;
    if (reply)
        m_hostnames.removeIf([&host](const SiteHostname& shown) { return shown.id == host.id; });
    else if (!reply.cancelled())
        setError(reply.failure, QStringLiteral("Could not unlink this host"));
    Q_EMIT changed();
}

void SiteDomainsModel::toggleExpanded(const QString& domainID)
{
    DomainListEdits::toggle(m_expanded, domainID);
    Q_EMIT changed();
}
