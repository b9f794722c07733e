#pragma once

#include "Models/Media/RemoteImageRequest.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class RemoteImageStore;

// Where the icons of web hosts come from: the favicon service's address for a host, and
// the remote image store, which fetches each icon as a service badge fitted into its
// square. Every site icon goes through here.
namespace SiteFaviconSource {

// The host to show an icon for: the address's host in lower case without one leading
// "www."; nothing for an address without a host, or whose host is "www.".
std::optional<QString> hostFrom(const QUrl& url);

// The host as it may stand in the service's address: taken as a host even when it
// comes with a scheme, user, port, path or query (all dropped), lower case,
// internationalised names in their ASCII form; nothing when it is no valid host.
std::optional<QString> normalizedHost(const QString& host);
// The service's address template (the build's favicon service unless a test set one).
QUrl serviceTemplate();
// The template with its query replaced by "sz=32&domain=<host>"; nothing for an
// invalid host or a template that is not an http or https address.
std::optional<QUrl> iconURL(const QString& host, const QUrl& serviceTemplate = SiteFaviconSource::serviceTemplate());
// Device pixels of the square: ceil(max(scale, 1) × max(size, 0)), at least 1.
int sidePixels(qreal size, qreal scale);
// "badge-<pixels>|<address>": one cached bitmap per address and pixel size.
QString cacheKey(int sidePixels, const QUrl& url);
// The host's icon in a square of `size` points on a display of `scale`, as the store takes
// it; nothing for a host that gives no address.
std::optional<RemoteImageRequest> request(const QString& host, qreal size, qreal scale);

// The icon cached for the address at that pixel size, at once; never downloads.
std::optional<QImage> cachedIcon(const QUrl& url, int sidePixels);
// Downloads (once for all callers of the same key at the same time), decodes off
// the main thread, caches and calls `done` on the main thread while `context`
// lives; a null image when there is no icon. Only http and https; 32 MiB at most.
void loadIcon(const QUrl& url, int sidePixels, QObject* context, std::function<void(const QImage&)> done);

// The store icons come from (RemoteImageStore::shared() by default) and the template
// used by new requests (tests: a loopback address). Null/empty: the default. A store
// set here must outlive the loads it serves.
void setStore(RemoteImageStore* store);
void setServiceTemplate(const QUrl& serviceTemplate);
// The store set here; null: the shared one.
RemoteImageStore* store();

} // namespace SiteFaviconSource
