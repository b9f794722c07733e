/*
 * Reads a project's inquiries and clients and changes a single inquiry's status or client's stage,
 * with one request per call. The two static builders give the list paths, and a change appends the
 * item's id to the same path, so a list and its items cannot drift apart. The strings are taken by
 * value and so live in the coroutine's frame, not in the caller's.
 */
#include "Services/Contacts/ProjectInboxService.h"

#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"

QString ProjectInboxService::inquiriesPath(const QString& slug)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug) + QStringLiteral("/inquiries");
}

QString ProjectInboxService::clientsPath(const QString& slug)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug) + QStringLiteral("/clients");
}

QCoro::Task<std::optional<ProjectInquiriesResponse>> ProjectInboxService::inquiries(QString slug,
                                                                                    CancellationToken cancel) const
{
    // The optional in the type argument is what lets a JSON null reply come back as none.
    auto request = m_api->get<std::optional<ProjectInquiriesResponse>>(inquiriesPath(slug), {}, std::move(cancel));
    co_return co_await request;
}

QCoro::Task<std::optional<ProjectClientsResponse>> ProjectInboxService::clients(QString slug,
                                                                                CancellationToken cancel) const
{
    auto request = m_api->get<std::optional<ProjectClientsResponse>>(clientsPath(slug), {}, std::move(cancel));
    co_return co_await request;
}

QCoro::Task<void> ProjectInboxService::setStatus(QString slug, QString inquiryID, QString status,
                                                 CancellationToken cancel) const
{
    // For slug "shop" and id "42" the path is "api/v2/projects/shop/inquiries/42". The coded call
    // is what turns an explained refusal into APICodedError; setStage uses the plain one.
    auto request = m_api->patchJSONRawCoded(inquiriesPath(slug) + QLatin1Char('/') + pathSegment(inquiryID),
                                            {{QStringLiteral("status"), JSONValue(std::move(status))}},
                                            std::move(cancel));
    co_await request;
}

QCoro::Task<void> ProjectInboxService::setStage(QString slug, QString clientID, QString stage,
                                                CancellationToken cancel) const
{
    auto request = m_api->patchJSONRaw(clientsPath(slug) + QLatin1Char('/') + pathSegment(clientID),
                                       {{QStringLiteral("stage"), JSONValue(std::move(stage))}}, std::move(cancel));
    co_await request;
}
