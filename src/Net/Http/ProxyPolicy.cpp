/*
 * Decides which proxy, if any, carries a request to an address, and hands that decision to Qt and
 * to libcurl. proxyFor is the centre: it lets loopback go direct, then either reads the
 * environment variables through fromEnvironment or asks the application's proxy factory. Factory
 * wraps the result for Qt, while applyTo passes it through curlSettings onto a curl transfer.
 * Input that cannot be used ends in a direct connection rather than an error.
 */
#include "Net/Http/ProxyPolicy.h"

#include "Net/Http/LoopbackOnlyNetwork.h"

namespace {

// True when a proxy of this kind can carry a request to `url` (as Qt's network access picks
// one: a caching proxy only for plain http, no FTP proxy at all).
bool canCarry(const QNetworkProxy& proxy, const QUrl& url)
{
    switch (proxy.type()) {
    // A direct connection counts as an answer too, so a NoProxy early in the list ends the search
    // in proxyFor.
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

QByteArray variable(const ProxyPolicy::Environment& environment, const char* lower, const char* upper)
{
    const QByteArray value = environment(lower).trimmed();
    // A variable holding only blanks counts as unset, so the upper-case one is tried.
    return value.isEmpty() ? environment(upper).trimmed() : value;
}

bool exempted(const QString& host, const QByteArray& noProxy)
{
    const QString name = host.toLower();
    for (const QByteArray& item : noProxy.split(',')) {
        QString entry = QString::fromLatin1(item.trimmed()).toLower();
        if (entry == u"*")
            return true;
        // "*.example.com" and ".example.com" are both reduced to "example.com", which matches the
        // bare name as well as the names below it.
        if (entry.startsWith(u"*."))
            entry.remove(0, 1);
        if (entry.startsWith(u'.'))
            entry.remove(0, 1);
        // Drops a port: "example.com:8080" becomes "example.com". An entry with a bracketed
        // address is left whole, as its colons belong to the address.
        if (const qsizetype colon = entry.lastIndexOf(u':'); colon > 0 && !entry.contains(u']'))
            entry.truncate(colon);
        if (entry.isEmpty())
            continue;
        // The added dot keeps the match on a label boundary: "example.com" covers
        // "api.example.com" but not "myexample.com".
        if (name == entry || name.endsWith(u'.' + entry))
            return true;
    }
    return false;
}

QNetworkProxy proxyNamed(const QByteArray& value)
{
    const QString text = QString::fromLatin1(value);
    // Without the added scheme, "proxy.lan:3128" would parse with "proxy.lan" as its scheme and no
    // host.
    QUrl address(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy::ProxyType type = QNetworkProxy::NoProxy;
    int port = 8080;
    if (scheme == u"http" || scheme == u"https") {
        type = QNetworkProxy::HttpProxy;
    } else if (scheme == u"socks5" || scheme == u"socks5h" || scheme == u"socks") {
        type = QNetworkProxy::Socks5Proxy;
        port = 1080;
    } else {
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    // The port above serves only as the fallback for an address that names none. User and password
    // are percent-decoded, so "p%40ss" is handed on as "p@ss".
    return QNetworkProxy(type, address.host(), quint16(address.port(port)), address.userName(QUrl::FullyDecoded),
                         address.password(QUrl::FullyDecoded));
}

} // namespace

namespace ProxyPolicy {

QNetworkProxy fromEnvironment(const QUrl& url, const Environment& environment)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return QNetworkProxy(QNetworkProxy::NoProxy);
    if (exempted(url.host(), variable(environment, "no_proxy", "NO_PROXY")))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QByteArray value;
    if (scheme == u"https")
        value = variable(environment, "https_proxy", "HTTPS_PROXY");
    // Reached with an empty value for http, and for https when its own variables are unset.
    if (value.isEmpty())
        value = variable(environment, "http_proxy", "HTTP_PROXY");
    return value.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxyNamed(value);
}

QNetworkProxy proxyFor(const QUrl& url)
{
    // Comes before both sources, so neither the environment nor the factory can route loopback
    // through a proxy.
    if (LoopbackOnlyNetwork::isLoopbackHost(url.host()))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    if (QNetworkProxyFactory::usesSystemConfiguration())
        return fromEnvironment(url, [](const char* name) { return qgetenv(name); });
    const QList<QNetworkProxy> answers = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy& proxy : answers)
        if (canCarry(proxy, url))
            return proxy;
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

QList<QNetworkProxy> Factory::queryProxy(const QNetworkProxyQuery& query)
{
    // proxyFor may ask the application's factory, so this class must not be installed as that one:
    // the two would call each other without end.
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
        // The "*" makes curl bypass proxies for all hosts.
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
    // libcurl copies string options, so these buffers may go when the function returns. An empty
    // proxy string is an explicit "none", whereas a null one would let curl consult the
    // environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, settings.proxy.constData());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, settings.noProxy.constData());
    if (!settings.user.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, settings.user.constData());
        curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, settings.password.constData());
    }
}

} // namespace ProxyPolicy
