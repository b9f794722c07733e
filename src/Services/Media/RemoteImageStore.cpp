#include "Net/Http/NextEmission.h"
#include "Services/Media/RemoteImageStore.h"

#include "Models/Media/RemoteImageProcessor.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/Background.h"
#include "Net/Http/RedirectRule.h"
#include "Net/Http/ReplyBody.h"
#include "Net/Http/URLResolver.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

// One running download and decode, shared by every caller of its key.
class RemoteImageInflight : public QObject {
    Q_OBJECT
public:
    bool done = false;
    std::optional<QImage> result;
Q_SIGNALS:
    void finished();
};

RemoteImageStore& RemoteImageStore::shared()
{
    static RemoteImageStore* store = new RemoteImageStore(APIClient::shared().network());
    return *store;
}

RemoteImageStore::RemoteImageStore(QNetworkAccessManager& network, int countLimit, qint64 costLimit, qint64 maxBytes,
                                   QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_countLimit(countLimit)
    , m_costLimit(costLimit)
    , m_maxBytes(maxBytes)
{
}

RemoteImageStore::~RemoteImageStore() = default;

qint64 RemoteImageStore::rasterCost(const QImage& image)
{
    return std::max<qint64>(0, qint64(image.width()) * image.height() * 4);
}

std::optional<QImage> RemoteImageStore::cached(const RemoteImageRequest& request) const
{
    const QString key = request.cacheKey();
    QMutexLocker locker(&m_cacheLock);
    const auto found = m_entries.constFind(key);
    if (found == m_entries.cend())
        return std::nullopt;
    m_order.splice(m_order.end(), m_order, found.value());
    return found.value()->image;
}

void RemoteImageStore::insert(const QString& key, const QImage& image)
{
    QMutexLocker locker(&m_cacheLock);
    if (const auto existing = m_entries.find(key); existing != m_entries.end()) {
        m_cost -= existing.value()->cost;
        m_order.erase(existing.value());
        m_entries.erase(existing);
    }
    const qint64 cost = rasterCost(image);
    if (cost > m_costLimit)
        return;
    m_order.push_back({key, image, cost});
    m_entries.insert(key, std::prev(m_order.end()));
    m_cost += cost;
    while (m_entries.size() > m_countLimit || m_cost > m_costLimit) {
        const Entry& oldest = m_order.front();
        m_cost -= oldest.cost;
        m_entries.remove(oldest.key);
        m_order.pop_front();
    }
}

void RemoteImageStore::removeAll()
{
    QMutexLocker locker(&m_cacheLock);
    m_entries.clear();
    m_order.clear();
    m_cost = 0;
}

int RemoteImageStore::cachedCount() const
{
    QMutexLocker locker(&m_cacheLock);
    return int(m_entries.size());
}

qint64 RemoteImageStore::cachedCost() const
{
    QMutexLocker locker(&m_cacheLock);
    return m_cost;
}

QCoro::Task<std::optional<QImage>> RemoteImageStore::load(RemoteImageRequest request)
{
    const QString key = request.cacheKey();
    if (auto image = cached(request))
        co_return image;

    std::shared_ptr<RemoteImageInflight> inflight = m_inflight.value(key);
    if (!inflight) {
        inflight = std::make_shared<RemoteImageInflight>();
        m_inflight.insert(key, inflight);
        (void)run(request, inflight); // runs on by itself; every caller waits for `finished`
    }
    if (!inflight->done)
        co_await nextEmission(inflight.get(), &RemoteImageInflight::finished);

    // The first caller to resume retires the entry (a later one finds it gone already).
    if (m_inflight.value(key) == inflight)
        m_inflight.remove(key);
    // A copy: QCoro's co_return moves from any non-const lvalue it is given, and the
    // shared result must stay whole for the other callers.
    std::optional<QImage> result = inflight->result;
    if (result)
        insert(key, *result);
    co_return result;
}

QCoro::Task<void> RemoteImageStore::run(RemoteImageRequest request, std::shared_ptr<RemoteImageInflight> inflight)
{
    std::optional<QImage> image;
    if (auto bytes = co_await download(request.url)) {
        // The task is made in a statement of its own: GCC 12 destroys a lambda temporary
        // twice when it sits inside a co_await expression.
        auto decode = runInBackground([bytes = std::move(*bytes), variant = request.variant] {
            return RemoteImageProcessor::image(bytes, variant);
        });
        image = co_await decode;
    }
    inflight->result = std::move(image);
    inflight->done = true;
    Q_EMIT inflight->finished();
}

QCoro::Task<std::optional<QByteArray>> RemoteImageStore::download(QUrl url)
{
    if (!URLResolver::isWebAddress(url))
        co_return std::nullopt;
    QNetworkRequest request(url);
    // A picture may move to another web address, never from https down to http.
    RedirectRule::setReach(request, RedirectRule::Reach::Web);
    // The usual default of a desktop HTTP session: a silent server frees its key after a minute.
    request.setTransferTimeout(60000);
    ReplyHandle reply(m_network.get(request));
    // A body past the cap is abandoned as it arrives, before it fills memory.
    auto reading = ReplyBody::read(reply.get(), m_maxBytes);
    ReplyBody body = co_await reading;
    if (!reply || body.refused() || reply->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299)
            co_return std::nullopt;
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().section(QLatin1Char(';'), 0, 0).trimmed().toLower();
        if (!type.isEmpty() && !type.startsWith(QLatin1String("image/")) && type != QLatin1String("application/octet-stream")
            && type != QLatin1String("binary/octet-stream"))
            co_return std::nullopt;
    }
    co_return std::move(body.bytes);
}

#include "RemoteImageStore.moc"
