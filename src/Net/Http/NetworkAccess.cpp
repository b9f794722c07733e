/*
 * Applies the application's proxy, redirect and TLS rules to requests at the point where the
 * network access manager creates them. The constructor installs the proxy factory once;
 * createRequest then adjusts a copy of each request before the base class starts it. Afterwards,
 * refusedRedirect reads from a reply's error whether the redirect rule ended it.
 */
#include "Net/Http/NetworkAccess.h"

#include "Net/Http/ProxyPolicy.h"
#include "Net/Http/RedirectRule.h"

#include <QNetworkReply>
#include <QSslConfiguration>

namespace {

bool isTls12OrLater(QSsl::SslProtocol protocol)
{
    switch (protocol) {
    case QSsl::TlsV1_2:
    case QSsl::TlsV1_2OrLater:
    case QSsl::TlsV1_3:
    case QSsl::TlsV1_3OrLater:
        return true;
    // The values that name no 1.2 floor, such as AnyProtocol, land here too, and createRequest
    // then raises them.
    default:
        return false;
    }
}

} // namespace

NetworkAccess::NetworkAccess(QObject* parent) : QNetworkAccessManager(parent)
{
    setProxyFactory(new ProxyPolicy::Factory); // takes ownership
}

bool NetworkAccess::refusedRedirect(const QNetworkReply& reply)
{
    switch (reply.error()) {
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return true;
    case QNetworkReply::ProtocolUnknownError:
        // An http(s) request meets another scheme only in a redirect's address.
        return reply.request().url().scheme().startsWith(QLatin1String("http"));
    default:
        return false;
    }
}

QNetworkReply* NetworkAccess::createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    QNetworkRequest guarded(request);
    // The network layer checks each redirect against the rule before it connects anywhere.
    const bool web = RedirectRule::reach(request) == RedirectRule::Reach::Web;
    // Set on each request, so a policy the caller put in this attribute is overwritten; the reach
    // is what chooses between the two.
    guarded.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         web ? QNetworkRequest::NoLessSafeRedirectPolicy : QNetworkRequest::SameOriginRedirectPolicy);
    guarded.setMaximumRedirectsAllowed(RedirectRule::maxHops);
    QSslConfiguration tls = guarded.sslConfiguration();
    // Only a weaker setting is replaced: a request that asks for TLS 1.3 keeps it.
    if (!isTls12OrLater(tls.protocol())) {
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        guarded.setSslConfiguration(tls);
    }
    return QNetworkAccessManager::createRequest(op, guarded, outgoingData);
}
