/*
 * Lists, connects, checks and removes site domains, and ties hostnames to deployed sites.
 * Operations on a domain build their path from domainPath, while detach addresses a hostname by
 * its own id under a separate path. As with e-mail domains, verify reads raw bytes through
 * DomainReply::readChecked, and the other replies are decoded by the client or not read.
 */
#include "Services/Domains/SiteDomainService.h"

#include "Net/Http/APIClient.h"
#include "Services/Domains/DomainReply.h"

namespace {

const QString domainsPath = QStringLiteral("api/v2/user/site-domains");

QString domainPath(QStringView id)
{
    return DomainReply::itemPath(domainsPath, id);
}

using OneDomain = DomainReply::One<SiteDomain>;

} // namespace

QCoro::Task<SiteDomainsResponse> SiteDomainService::load(QString projectSlug, CancellationToken cancel) const
{
    QueryItems query;
    // An empty slug sends no "project" item at all, rather than one with an empty value.
    if (!projectSlug.isEmpty())
        query.append({QStringLiteral("project"), projectSlug});
    auto request = m_api->get<SiteDomainsResponse>(domainsPath, std::move(query), std::move(cancel));
    co_return co_await request;
}

QCoro::Task<SiteDomain> SiteDomainService::connect(QString domain, QString kind, CancellationToken cancel) const
{
    // Both keys go out as given; an empty kind is still sent.
    JSONObject body{{QStringLiteral("domain"), std::move(domain)}, {QStringLiteral("kind"), std::move(kind)}};
    auto request = m_api->postJSON<OneDomain>(domainsPath, std::move(body), connectTimeout, std::move(cancel));
    const OneDomain reply = co_await request;
    co_return reply.domain;
}

QCoro::Task<SiteDomain> SiteDomainService::verify(QString id, CancellationToken cancel) const
{
    // Copied, not moved, since the background reading takes the token afterwards.
    auto request = m_api->postJSONRaw(domainPath(id), JSONObject{}, cancel);
    QByteArray reply = co_await request;
    auto reading = APIClient::readInBackground(std::move(reply), &DomainReply::readChecked<SiteDomain>, std::move(cancel));
    co_return co_await reading;
}

QCoro::Task<void> SiteDomainService::remove(QString id, CancellationToken cancel) const
{
    auto request = m_api->deleteRaw(domainPath(id), QueryItems(), std::move(cancel));
    co_await request;
}

QCoro::Task<void> SiteDomainService::attach(QString domainID, QString siteID, QString hostname,
                                            CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("deployed_site_id"), std::move(siteID)},
                    {QStringLiteral("hostname"), std::move(hostname)}};
    // For domain "d7" this posts to "api/v2/user/site-domains/d7/hostnames".
    auto request = m_api->postJSONRaw(domainPath(domainID) + QStringLiteral("/hostnames"), std::move(body),
                                      std::move(cancel));
    co_await request;
}

QCoro::Task<void> SiteDomainService::detach(QString hostnameID, CancellationToken cancel) const
{
    // Takes the hostname's id, not the domain's or the site's, so the caller must have kept it.
    auto request = m_api->deleteRaw(QStringLiteral("api/v2/user/site-hostnames/") + pathSegment(hostnameID),
                                    QueryItems(), std::move(cancel));
    co_await request;
}
