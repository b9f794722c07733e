/*
 * Turns link hosts into service badge requests and uses them to read or fill the image store.
 * Drawing and warming build the same request from host and scale, so what one fetches the other
 * finds. Both use the replaceable store pointer.
 */
#include "ViewModels/Media/InlineFavicon.h"

#include "ViewModels/Media/RemoteImageLoader.h"
#include "ViewModels/Media/SiteFaviconSource.h"

#include <QSet>

namespace {

// Null: the shared store.
RemoteImageStore* g_store = nullptr;

} // namespace

namespace InlineFavicon {

std::optional<RemoteImageRequest> request(const QString& host, qreal scale)
{
    if (host.isEmpty())
        return std::nullopt;
    const auto url = SiteFaviconSource::iconURL(host);
    if (!url)
        return std::nullopt;
    return RemoteImageRequest{*url, RemoteImageRequest::Variant::serviceBadge(RemoteImageRequest::pixels(side, scale))};
}

std::optional<QImage> cached(const QString& host, qreal scale)
{
    const auto wanted = request(host, scale);
    if (!wanted)
        return std::nullopt;
    std::optional<QImage> image = RemoteImageLoader::cached(*wanted, g_store);
    if (!image || image->isNull())
        return std::nullopt;
    // The ratio comes from the requested width: 26 pixels over 13 points gives 2.
    image->setDevicePixelRatio(qreal(wanted->variant.width) / side);
    return image;
}

std::optional<QString> host(const std::optional<QUrl>& url)
{
    if (!url)
        return std::nullopt;
    return SiteFaviconSource::hostFrom(*url);
}

QStringList hosts(const QStringList& addresses, qsizetype maxHosts)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& address : addresses) {
        // A negative maximum never equals the size, so it sets no limit; zero stops before the
        // first address.
        if (out.size() == maxHosts)
            break;
        const auto found = host(QUrl(address));
        if (found && !seen.contains(*found)) {
            seen.insert(*found);
            out.append(*found);
        }
    }
    return out;
}

QCoro::Task<bool> warm(QStringList hosts, qreal scale, CancellationToken token)
{
    // Kept in a local so one run stays with one store even if setStore is called during a wait.
    RemoteImageStore* const images = g_store;
    bool arrived = false;
    for (const QString& host : std::as_const(hosts)) {
        if (token.isCancelled())
            co_return false;
        const auto wanted = request(host, scale);
        if (!wanted || RemoteImageLoader::cached(*wanted, images))
            continue;
        auto load = RemoteImageLoader::load(*wanted, images);
        const std::optional<QImage> image = co_await load;
        if (image)
            arrived = true;
    }
    // A cancel during the last fetch is seen only here.
    if (token.isCancelled())
        co_return false;
    co_return arrived;
}

void setStore(RemoteImageStore* replacement)
{
    g_store = replacement;
}

} // namespace InlineFavicon
