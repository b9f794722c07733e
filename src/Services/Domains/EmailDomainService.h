#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Domains/EmailDomain.h"
#include "Models/Domains/EmailDomainsResponse.h"

#include <QCoroTask>
#include <QString>

class APIClient;

// The service's sending e-mail domains: the list, adding a domain, asking the service to check
// a domain's DNS, and removing one. One request per operation; arguments are sent as given
// (the id through the path encoder), and every failure is the client's, unchanged, except a
// check's reply that does not read, which fails as a plain reading error with no text of its own.
class EmailDomainService {
public:
    explicit EmailDomainService(APIClient& api) : m_api(&api) {}

    static constexpr double connectTimeout = 90;

    QCoro::Task<EmailDomainsResponse> load(CancellationToken cancel = {}) const;
    // "region" goes out only when it is not empty.
    QCoro::Task<EmailDomain> connect(QString domain, QString region, CancellationToken cancel = {}) const;
    QCoro::Task<EmailDomain> verify(QString id, CancellationToken cancel = {}) const;
    // Any 2xx reply counts, whatever its body.
    QCoro::Task<void> remove(QString id, CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
