#pragma once

#include "Models/Media/RemoteImageRequest.h"

#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>

#include <list>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class RemoteImageInflight;

// The one place pictures from the network come from. Answers from a memory cache, or
// downloads the bytes once for every caller asking for the same key at the same time,
// turns them into a bitmap of exactly the requested size off the main thread, caches it
// and hands it back. Nothing is written to disk. Only http and https addresses are
// fetched. Failures are never reported: the caller keeps its placeholder, and nothing
// is cached, so the next request tries again.
class RemoteImageStore : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultCountLimit = 240;
    static constexpr qint64 defaultCostLimit = 100663296; // 96 MiB of raster bytes
    static constexpr qint64 maxDownloadBytes = 33554432;  // 32 MiB; exactly this much is accepted

    // The application's store, on the request pipeline's network access (and cookies).
    static RemoteImageStore& shared();

    // `maxBytes`: the largest reply accepted; a larger one counts as failed.
    explicit RemoteImageStore(QNetworkAccessManager& network, int countLimit = defaultCountLimit,
                              qint64 costLimit = defaultCostLimit, qint64 maxBytes = maxDownloadBytes,
                              QObject* parent = nullptr);
    ~RemoteImageStore() override;

    // Call from the main thread. Never fails; nothing when no picture could be made.
    // The wait is not cancellable and the download is never abandoned half-way.
    QCoro::Task<std::optional<QImage>> load(RemoteImageRequest request);

    // The cached picture for the request, at once; never starts a download. Any thread.
    std::optional<QImage> cached(const RemoteImageRequest& request) const;

    // Empties the memory cache (low-memory situations).
    void removeAll();

    int cachedCount() const;
    qint64 cachedCost() const;

    // width × height × 4 bytes.
    static qint64 rasterCost(const QImage& image);

private:
    QCoro::Task<void> run(RemoteImageRequest request, std::shared_ptr<RemoteImageInflight> inflight);
    QCoro::Task<std::optional<QByteArray>> download(QUrl url);
    void insert(const QString& key, const QImage& image);

    QNetworkAccessManager& m_network;
    const int m_countLimit;
    const qint64 m_costLimit;
    const qint64 m_maxBytes;

    // Least recently used first.
    struct Entry {
        QString key;
        QImage image;
        qint64 cost = 0;
    };
    mutable QMutex m_cacheLock;
    mutable std::list<Entry> m_order;
    QHash<QString, std::list<Entry>::iterator> m_entries;
    qint64 m_cost = 0;

    QHash<QString, std::shared_ptr<RemoteImageInflight>> m_inflight; // main thread only
};
