#pragma once

#include "Models/Media/RemoteImageRequest.h"

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>

class RemoteImageStore;

// How views get pictures from the network. They describe a picture as a
// RemoteImageRequest and read it through here from the remote image store: at once from
// its cache while painting, or by a load. `store` is the application's shared store
// unless a caller (a test) names its own, which must outlive what it serves.
namespace RemoteImageLoader {

// The address of a picture as the service gives it (absolute, or a path relative to the
// service), made absolute; nothing for no text and for anything that is not http(s).
std::optional<QUrl> resolve(const std::optional<QString>& address);

// The picture cached for the request, at once; never starts a download.
std::optional<QImage> cached(const RemoteImageRequest& request, RemoteImageStore* store = nullptr);

// The store's load: never fails; nothing when no picture could be made. Call from the
// main thread.
QCoro::Task<std::optional<QImage>> load(RemoteImageRequest request, RemoteImageStore* store = nullptr);

} // namespace RemoteImageLoader
