/*
 * Sends one request per operation on the e-mail domains path or an item under it. The client
 * decodes the replies of load and connect itself; verify instead fetches raw bytes and has
 * DomainReply::readChecked read them through readInBackground, so that an unreadable reply fails
 * as a DecodeError.
 */
#include "Services/Domains/EmailDomainService.h"

#include "Net/Http/APIClient.h"
#include "Services/Domains/DomainReply.h"

namespace {

const QString domainsPath = QStringLiteral("api/v2/user/email-domains");

} // namespace

QCoro::Task<EmailDomainsResponse> EmailDomainService::load(CancellationToken cancel) const
{
    auto request = m_api->get<EmailDomainsResponse>(domainsPath, QueryItems(), std::move(cancel));
    co_return co_await request;
}

QCoro::Task<EmailDomain> EmailDomainService::connect(QString domain, QString region, CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("domain"), std::move(domain)}};
    if (!region.isEmpty())
        body.insert(QStringLiteral("region"), std::move(region));
    // The record comes wrapped in a "domain" key, so the reply is decoded as One and unwrapped
    // before returning.
    auto request = m_api->postJSON<DomainReply::One<EmailDomain>>(domainsPath, std::move(body), connectTimeout,
                                                                  std::move(cancel));
    const DomainReply::One<EmailDomain> reply = co_await request;
    co_return reply.domain;
}

QCoro::Task<EmailDomain> EmailDomainService::verify(QString id, CancellationToken cancel) const
{
    // The token is copied here because the reading below still needs it; only that last use may
    // move it.
    auto request = m_api->postJSONRaw(DomainReply::itemPath(domainsPath, id), JSONObject{}, cancel);
    QByteArray reply = co_await request;
    auto reading = APIClient::readInBackground(std::move(reply), &DomainReply::readChecked<EmailDomain>, std::move(cancel));
    co_return co_await reading;
}

QCoro::Task<void> EmailDomainService::remove(QString id, CancellationToken cancel) const
{
    auto request = m_api->deleteRaw(DomainReply::itemPath(domainsPath, id), QueryItems(), std::move(cancel));
    co_await request;
}
