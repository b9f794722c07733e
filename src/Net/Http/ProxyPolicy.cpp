#include "Net/Http/ProxyPolicy.h"

#include "Net/Http/LoopbackOnlyNetwork.h"

namespace {

// True when a proxy of this kind can carry a request to `url` (as Qt's network access picks
// one: a caching proxy only for plain http, no FTP proxy at all).
bool canCarry(const QNetworkProxy& proxy, const QUrl& url)
{
    switch (proxy.type()) {
    case QNetworkProxy::NoProxy:
    case QNetworkProxy::HttpProxy:
    case QNetworkProxy::Socks5Proxy:
        return true;
    case QNetworkProxy::HttpCachingProxy:
        return url.scheme() == QLatin1String("http");
    case QNetworkProxy::DefaultProxy:
    case QNetworkProxy::FtpCachingProxy:
        return false;
    }
    return false;
}

} // namespace

namespace ProxyPolicy {

QNetworkProxy proxyFor(const QUrl& url)
{
    if (LoopbackOnlyNetwork::isLoopbackHost(url.host()))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QList<QNetworkProxy> answers = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy& proxy : answers)
        if (canCarry(proxy, url))
            return proxy;
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

QList<QNetworkProxy> Factory::queryProxy(const QNetworkProxyQuery& query)
{
    return {proxyFor(query.url())};
}

CurlSettings curlSettings(const QNetworkProxy& proxy)
{
    QByteArray scheme;
    switch (proxy.type()) {
    case QNetworkProxy::HttpProxy:
    case QNetworkProxy::HttpCachingProxy:
        scheme = "http";
        break;
    case QNetworkProxy::Socks5Proxy:
        // The proxy looks the name up, as Qt's SOCKS 5 connections ask it to.
        scheme = "socks5h";
        break;
    default:
        return {"", "*", {}, {}};
    }
    QUrl address;
    address.setScheme(QString::fromLatin1(scheme));
    address.setHost(proxy.hostName());
    address.setPort(proxy.port());
    return {address.toEncoded(), "", proxy.user().toUtf8(), proxy.password().toUtf8()};
}

void applyTo(CURL* easy, const QUrl& url)
{
    // Every option is set, so nothing is left to curl's reading of the environment
    // (http_proxy, ALL_PROXY, no_proxy).
    const CurlSettings settings = curlSettings(proxyFor(url));
    curl_easy_setopt(easy, CURLOPT_PROXY, settings.proxy.constData());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, settings.noProxy.constData());
    if (!settings.user.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, settings.user.constData());
        curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, settings.password.constData());
    }
}

} // namespace ProxyPolicy
