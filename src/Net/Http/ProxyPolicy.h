#pragma once

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QUrl>

#include <curl/curl.h>

// The one proxy decision of the application's two network stacks: Qt's (requests,
// pictures, documents) and libcurl's (the event stream). Both ask the application's proxy
// factory (the desktop's settings unless a program installs a factory of its own) and take
// its first answer that can carry the address; a loopback address never goes through a
// proxy, whatever the settings say. libcurl's own reading of the environment is never used.
namespace ProxyPolicy {

// The proxy for a request to `url`; QNetworkProxy::NoProxy to connect directly.
QNetworkProxy proxyFor(const QUrl& url);

// A factory answering every query with proxyFor (a network access manager's own).
class Factory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;
};

// What libcurl is told: the proxy's address ("" for none) and the hosts that bypass it
// ("*" when connecting directly, "" otherwise).
struct CurlSettings {
    QByteArray proxy;
    QByteArray noProxy;
    QByteArray user;
    QByteArray password;

    bool operator==(const CurlSettings&) const = default;
};
CurlSettings curlSettings(const QNetworkProxy& proxy);
// Sets the decision for `url` on a curl transfer.
void applyTo(CURL* easy, const QUrl& url);

} // namespace ProxyPolicy
