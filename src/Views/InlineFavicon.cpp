#include "Views/InlineFavicon.h"

#include "Models/InlineMarkdown.h"
#include "Views/RemoteImageStore.h"
#include "Views/SiteFaviconIcon.h"

#include <QSet>

namespace {

RemoteImageStore* g_store = nullptr;

RemoteImageStore& store()
{
    return g_store ? *g_store : RemoteImageStore::shared();
}

} // namespace

namespace InlineFavicon {

std::optional<RemoteImageRequest> request(const QString& host, qreal scale)
{
    if (host.isEmpty())
        return std::nullopt;
    const auto url = SiteFaviconIcon::iconURL(host);
    if (!url)
        return std::nullopt;
    return RemoteImageRequest{*url, RemoteImageRequest::Variant::serviceBadge(RemoteImageRequest::pixels(side, scale))};
}

std::optional<QImage> cached(const QString& host, qreal scale)
{
    const auto wanted = request(host, scale);
    if (!wanted)
        return std::nullopt;
    std::optional<QImage> image = store().cached(*wanted);
    if (!image || image->isNull())
        return std::nullopt;
    image->setDevicePixelRatio(qreal(wanted->variant.width) / side);
    return image;
}

std::optional<QString> host(const std::optional<QUrl>& url)
{
    if (!url)
        return std::nullopt;
    return SiteFaviconIcon::hostFrom(*url);
}

QStringList hosts(const QString& text)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& address : InlineMarkdown::webAddresses(text)) {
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
    RemoteImageStore& images = store();
    bool arrived = false;
    for (const QString& host : std::as_const(hosts)) {
        if (token.isCancelled())
            co_return false;
        const auto wanted = request(host, scale);
        if (!wanted || images.cached(*wanted))
            continue;
        auto load = images.load(*wanted);
        const std::optional<QImage> image = co_await load;
        if (image)
            arrived = true;
    }
    if (token.isCancelled())
        co_return false;
    co_return arrived;
}

void setStore(RemoteImageStore* replacement)
{
    g_store = replacement;
}

} // namespace InlineFavicon
