/*
 * Builds the favicon address for a host and pairs it with a pixel size in a badge request. A host
 * is first reduced to a checked ASCII name or IPv6 address, then placed in the query of the
 * service template. Cached reads, loads and the cache key all build their request the same way, so
 * they agree on which bitmap is meant. Store and template are globals shared by these functions.
 */
#include "ViewModels/Media/SiteFaviconSource.h"

#include "Core/Foundation/Config.h"
#include "ViewModels/Media/RemoteImageLoader.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace SiteFaviconSource {

namespace {

// Device pixels never go past this side, whatever size and scale ask for.
constexpr int largestSide = 4096;

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

// A DNS name in ASCII form: dot-separated labels of letters, digits, "-" and "_",
// 1 to 63 characters each, no "-" at either end of a label, 253 characters at most.
bool isHostName(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    const QStringList labels = host.split(u'.');
    for (const QString& label : labels) {
        // Splitting keeps empty parts, so "a..b" and ".a" fail here.
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (QChar c : label) {
            const char16_t u = c.unicode();
            // Capitals fail as well; normalizedHost lowers the name before asking.
            const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
            if (!allowed)
                return false;
        }
    }
    return true;
}

// Set by tests; null: the application's shared store.
RemoteImageStore* g_store = nullptr;
// Empty: the configured service address is used.
QUrl g_template;

RemoteImageRequest badgeRequest(const QUrl& url, int sidePixels)
{
    return RemoteImageRequest{url, RemoteImageRequest::Variant::serviceBadge(sidePixels)};
}

// Request, guarded context and callback are taken by value, so they live in the coroutine until
// the load ends.
QCoro::Task<void> deliverIcon(RemoteImageStore* store, RemoteImageRequest request, QPointer<QObject> context,
                              std::function<void(const QImage&)> done)
{
    auto load = RemoteImageLoader::load(std::move(request), store);
    const std::optional<QImage> image = co_await load;
    // The guarded pointer reads null once the context is destroyed, and the callback is skipped.
    if (context)
        done(image.value_or(QImage()));
}

} // namespace

std::optional<QString> hostFrom(const QUrl& url)
{
    QString host = url.host().toLower();
    if (host.startsWith(u"www."))
        host.remove(0, 4);
    if (host.isEmpty())
        return std::nullopt;
    return host;
}

std::optional<QString> normalizedHost(const QString& host)
{
    if (host.isEmpty())
        return std::nullopt;
    // Read it as the host of an address, so that whatever else it carries falls away.
    const QString address = host.contains(u"://") ? host : QStringLiteral("http://") + host;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    QString ascii = url.host(QUrl::EncodeUnicode | QUrl::FullyEncoded).toLower();
    // A fully qualified name may end in a dot; "example.com." and "example.com" then give the same
    // address.
    if (ascii.endsWith(u'.'))
        ascii.chop(1);
    // A port is not part of the host QUrl returns, so a colon here can only belong to an address
    // literal.
    if (ascii.contains(u':')) {
        // An IPv6 address (QUrl has taken off the brackets).
        const QHostAddress literal(ascii);
        if (literal.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
        return ascii;
    }
    if (!isHostName(ascii))
        return std::nullopt;
    return ascii;
}

QUrl serviceTemplate()
{
    if (!g_template.isEmpty())
        return g_template;
    return Config::faviconServiceURL();
}

std::optional<QUrl> iconURL(const QString& host, const QUrl& serviceTemplate)
{
    const auto ascii = normalizedHost(host);
    if (!ascii)
        return std::nullopt;
    // A valid QUrl may still be relative or have another scheme, so scheme and host are checked
    // too.
    if (!serviceTemplate.isValid() || !isWebScheme(serviceTemplate) || serviceTemplate.host().isEmpty())
        return std::nullopt;
    QUrl url = serviceTemplate;
    url.setFragment(QString());
    // Encoding matters for IPv6: "::1" is sent as "domain=%3A%3A1".
    url.setQuery(QStringLiteral("sz=32&domain=") + QString::fromLatin1(QUrl::toPercentEncoding(*ascii)));
    if (!url.isValid())
        return std::nullopt;
    return url;
}

int sidePixels(qreal size, qreal scale)
{
    // NaN and infinity are replaced before the arithmetic, since clamping lets a NaN through and
    // turning one into an int is undefined.
    const qreal points = std::isfinite(size) ? std::max<qreal>(size, 0) : 0;
    const qreal factor = std::isfinite(scale) ? std::max<qreal>(scale, 1) : 1;
    // Rounded up so the bitmap is not smaller than its square: 13 points at 1.5 make 19.5, so 20
    // pixels. Zero points still give 1.
    const qreal pixels = std::ceil(points * factor);
    return int(std::clamp<qreal>(pixels, 1, largestSide));
}

QString cacheKey(int sidePixels, const QUrl& url)
{
    return badgeRequest(url, sidePixels).cacheKey();
}

std::optional<RemoteImageRequest> request(const QString& host, qreal size, qreal scale)
{
    const std::optional<QUrl> url = iconURL(host);
    if (!url)
        return std::nullopt;
    return badgeRequest(*url, sidePixels(size, scale));
}

std::optional<QImage> cachedIcon(const QUrl& url, int sidePixels)
{
    return RemoteImageLoader::cached(badgeRequest(url, sidePixels), g_store);
}

void loadIcon(const QUrl& url, int sidePixels, QObject* context, std::function<void(const QImage&)> done)
{
    // Runs on by itself; `done` is called only while `context` lives.
    (void)deliverIcon(g_store, badgeRequest(url, sidePixels), QPointer<QObject>(context), std::move(done));
}

void setStore(RemoteImageStore* store)
{
    // A load already started keeps the store it was given; later calls use this one.
    g_store = store;
}

void setServiceTemplate(const QUrl& serviceTemplate)
{
    g_template = serviceTemplate;
}

RemoteImageStore* store()
{
    return g_store;
}

} // namespace SiteFaviconSource
