/*
 * Forwards picture reads to the caller's store, or to the shared one for null, and leaves address
 * resolving to URLResolver.
 */
#include "ViewModels/Media/RemoteImageLoader.h"

#include "Net/Http/URLResolver.h"
#include "Services/Media/RemoteImageStore.h"

namespace RemoteImageLoader {

namespace {

RemoteImageStore& storeOf(RemoteImageStore* store)
{
    return store ? *store : RemoteImageStore::shared();
}

} // namespace

std::optional<QUrl> resolve(const std::optional<QString>& address)
{
    return URLResolver::absolute(address);
}

std::optional<QImage> cached(const RemoteImageRequest& request, RemoteImageStore* store)
{
    return storeOf(store).cached(request);
}

QCoro::Task<std::optional<QImage>> load(RemoteImageRequest request, RemoteImageStore* store)
{
    // Not a coroutine itself: the store's task goes straight to the caller, who awaits it.
    return storeOf(store).load(std::move(request));
}

} // namespace RemoteImageLoader
