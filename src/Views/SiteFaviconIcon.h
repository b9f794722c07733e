#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class RemoteImageStore;

// The small icon of a web host: a square holding the host's favicon from the favicon
// service, downscaled to the square's pixels and clipped to slightly rounded corners.
// Until the icon is there, or when there is none, the square is transparent, so rows
// that show it keep their layout. Loads start when the icon comes on screen and again
// when its host, size or display scale changes; a failed load is not retried until then.
class SiteFaviconIcon : public QWidget {
    Q_OBJECT
public:
    // `size`: the side of the square.
    SiteFaviconIcon(const QString& host, qreal size, QWidget* parent = nullptr);

    const QString& host() const { return m_host; }
    void setHost(const QString& host);
    qreal iconSize() const { return m_size; }
    void setIconSize(qreal size);
    // The icon of this view's last finished load (null until then, or when it failed).
    const QImage& image() const { return m_image; }

    QSize sizeHint() const override;

    // The host to show an icon for: the address's host in lower case without one
    // leading "www."; nothing for an address without a host, or whose host is "www.".
    static std::optional<QString> hostFrom(const QUrl& url);

    // The host as it may stand in the service's address: taken as a host even when it
    // comes with a scheme, user, port, path or query (all dropped), lower case,
    // internationalised names in their ASCII form; nothing when it is no valid host.
    static std::optional<QString> normalizedHost(const QString& host);
    // The service's address template (ORVANE_FAVICON_SERVICE_URL at build time).
    static QUrl serviceTemplate();
    // The template with its query replaced by "sz=32&domain=<host>"; nothing for an
    // invalid host or a template that is not an http or https address.
    static std::optional<QUrl> iconURL(const QString& host, const QUrl& serviceTemplate = SiteFaviconIcon::serviceTemplate());
    // Device pixels of the square: ceil(max(scale, 1) × max(size, 0)), at least 1.
    static int sidePixels(qreal size, qreal scale);
    // "badge-<pixels>|<address>": one cached bitmap per address and pixel size.
    static QString cacheKey(int sidePixels, const QUrl& url);

    // Where icons come from: the remote image store, as service badges fitted into the
    // square. Every icon goes through these two functions.
    // The icon cached for the address at that pixel size, at once; never downloads.
    static std::optional<QImage> cachedIcon(const QUrl& url, int sidePixels);
    // Downloads (once for all callers of the same key at the same time), decodes off
    // the main thread, caches and calls `done` on the main thread while `context`
    // lives; a null image when there is no icon. Only http and https; 32 MiB at most.
    static void loadIcon(const QUrl& url, int sidePixels, QObject* context, std::function<void(const QImage&)> done);

    // The store icons come from (RemoteImageStore::shared() by default) and the template
    // used by new requests (tests: a loopback address). Null/empty: the default. A store
    // set here must outlive the loads it serves.
    static void setStore(RemoteImageStore* store);
    static void setServiceTemplate(const QUrl& serviceTemplate);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Request {
        QUrl url;
        int sidePixels = 1;
        QString key;
    };
    std::optional<Request> request() const;
    void startLoadIfNeeded();
    void cancelLoad();

    QString m_host;
    qreal m_size = 0;
    QImage m_image;
    QUrl m_imageURL;      // the address m_image came from
    QString m_loadedKey;  // the request the current (or last) load is for
    quint64 m_generation = 0;
};
