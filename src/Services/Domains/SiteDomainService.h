#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Domains/SiteDomain.h"
#include "Models/Domains/SiteDomainsResponse.h"

#include <QCoroTask>
#include <QString>

class APIClient;

// The service's site domains: the owner's domains, host names and published sites, and
// connecting, checking and removing a domain, pointing a host of one at a site and unlinking
// it. One request per operation; arguments are sent as given (ids through the path encoder),
// and every failure is the client's, unchanged, except a check's reply that does not read,
// which fails as a plain reading error with no text of its own.
class SiteDomainService {
public:
    explicit SiteDomainService(APIClient& api) : m_api(&api) {}

    static constexpr double connectTimeout = 90;

    // "project" narrows the lists when the slug is not empty (sent untrimmed).
    QCoro::Task<SiteDomainsResponse> load(QString projectSlug, CancellationToken cancel = {}) const;
    QCoro::Task<SiteDomain> connect(QString domain, QString kind, CancellationToken cancel = {}) const;
    QCoro::Task<SiteDomain> verify(QString id, CancellationToken cancel = {}) const;
    QCoro::Task<void> remove(QString id, CancellationToken cancel = {}) const;
    QCoro::Task<void> attach(QString domainID, QString siteID, QString hostname, CancellationToken cancel = {}) const;
    QCoro::Task<void> detach(QString hostnameID, CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
