#pragma once

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QUrl>

#include <curl/curl.h>

#include <functional>

// The one proxy decision of the application's two network stacks: Qt's (requests,
// pictures, documents) and libcurl's (the event stream). Both ask the application's proxy
// factory and take its first answer that can carry the address; a loopback address never
// goes through a proxy, whatever the settings say. libcurl's own reading of the environment
// is never used.
//
// Where the application keeps the system's configuration (Qt's default), the decision is
// read from the environment (fromEnvironment), not asked of the desktop's proxy library: that
// library, on a thread of its own, reads the services database and may look names up to
// discover a proxy (WPAD), names that are not the service's. Deciding names no host and
// reads no file.
namespace ProxyPolicy {

// The proxy for a request to `url`; QNetworkProxy::NoProxy to connect directly.
QNetworkProxy proxyFor(const QUrl& url);

// What the environment says for `url`: "https_proxy" for https (else "http_proxy"),
// "http_proxy" for http, each read in lower case and then in upper case; a host that
// "no_proxy" names (a comma-separated list of host names, each matching the name and every
// name below it, a leading "." or "*." alike, or "*" for all) goes direct, and so does any
// other scheme. A proxy is "host:port" or an address with the scheme "http" or "https"
// (an HTTP proxy, port 8080 unless named), "socks5", "socks5h" or "socks" (SOCKS 5, port
// 1080), with its user and password. What does not read as one goes direct.
using Environment = std::function<QByteArray(const char* name)>;
QNetworkProxy fromEnvironment(const QUrl& url, const Environment& environment);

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
