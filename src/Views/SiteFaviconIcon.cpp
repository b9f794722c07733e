#include "Views/SiteFaviconIcon.h"

#include "Services/RemoteImageStore.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtMath>

#include <cmath>

#ifndef ORVANE_FAVICON_SERVICE_URL
#error "ORVANE_FAVICON_SERVICE_URL is set by the build (src/CMakeLists.txt)"
#endif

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
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (QChar c : label) {
            const char16_t u = c.unicode();
            const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
            if (!allowed)
                return false;
        }
    }
    return true;
}

// Set by tests; null: the application's shared store.
RemoteImageStore* g_store = nullptr;
QUrl g_template;

RemoteImageStore& iconStore()
{
    return g_store ? *g_store : RemoteImageStore::shared();
}

RemoteImageRequest badgeRequest(const QUrl& url, int sidePixels)
{
    return RemoteImageRequest{url, RemoteImageRequest::Variant::serviceBadge(sidePixels)};
}

QCoro::Task<void> deliverIcon(RemoteImageStore* store, RemoteImageRequest request, QPointer<QObject> context,
                              std::function<void(const QImage&)> done)
{
    auto load = store->load(std::move(request));
    const std::optional<QImage> image = co_await load;
    if (context)
        done(image.value_or(QImage()));
}

} // namespace

SiteFaviconIcon::SiteFaviconIcon(const QString& host, qreal size, QWidget* parent)
    : QWidget(parent), m_host(host), m_size(size)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SiteFaviconIcon::setHost(const QString& host)
{
    if (host == m_host)
        return;
    m_host = host;
    startLoadIfNeeded();
    update();
}

void SiteFaviconIcon::setIconSize(qreal size)
{
    if (size == m_size)
        return;
    m_size = size;
    updateGeometry();
    startLoadIfNeeded();
    update();
}

QSize SiteFaviconIcon::sizeHint() const
{
    const int side = std::isfinite(m_size) ? qCeil(std::clamp<qreal>(m_size, 0, largestSide)) : 0;
    return QSize(side, side);
}

std::optional<QString> SiteFaviconIcon::hostFrom(const QUrl& url)
{
    QString host = url.host().toLower();
    if (host.startsWith(u"www."))
        host.remove(0, 4);
    if (host.isEmpty())
        return std::nullopt;
    return host;
}

std::optional<QString> SiteFaviconIcon::normalizedHost(const QString& host)
{
    if (host.isEmpty())
        return std::nullopt;
    // Read it as the host of an address, so that whatever else it carries falls away.
    const QString address = host.contains(u"://") ? host : QStringLiteral("http://") + host;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    QString ascii = url.host(QUrl::EncodeUnicode | QUrl::FullyEncoded).toLower();
    if (ascii.endsWith(u'.'))
        ascii.chop(1);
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

QUrl SiteFaviconIcon::serviceTemplate()
{
    if (!g_template.isEmpty())
        return g_template;
    return QUrl(QStringLiteral(ORVANE_FAVICON_SERVICE_URL));
}

std::optional<QUrl> SiteFaviconIcon::iconURL(const QString& host, const QUrl& serviceTemplate)
{
    const auto ascii = normalizedHost(host);
    if (!ascii)
        return std::nullopt;
    if (!serviceTemplate.isValid() || !isWebScheme(serviceTemplate) || serviceTemplate.host().isEmpty())
        return std::nullopt;
    QUrl url = serviceTemplate;
    url.setFragment(QString());
    url.setQuery(QStringLiteral("sz=32&domain=") + QString::fromLatin1(QUrl::toPercentEncoding(*ascii)));
    if (!url.isValid())
        return std::nullopt;
    return url;
}

int SiteFaviconIcon::sidePixels(qreal size, qreal scale)
{
    const qreal points = std::isfinite(size) ? std::max<qreal>(size, 0) : 0;
    const qreal factor = std::isfinite(scale) ? std::max<qreal>(scale, 1) : 1;
    const qreal pixels = std::ceil(points * factor);
    return int(std::clamp<qreal>(pixels, 1, largestSide));
}

QString SiteFaviconIcon::cacheKey(int sidePixels, const QUrl& url)
{
    return badgeRequest(url, sidePixels).cacheKey();
}

std::optional<QImage> SiteFaviconIcon::cachedIcon(const QUrl& url, int sidePixels)
{
    return iconStore().cached(badgeRequest(url, sidePixels));
}

void SiteFaviconIcon::loadIcon(const QUrl& url, int sidePixels, QObject* context,
                               std::function<void(const QImage&)> done)
{
    // Runs on by itself; `done` is called only while `context` lives.
    (void)deliverIcon(&iconStore(), badgeRequest(url, sidePixels), QPointer<QObject>(context), std::move(done));
}

void SiteFaviconIcon::setStore(RemoteImageStore* store)
{
    g_store = store;
}

void SiteFaviconIcon::setServiceTemplate(const QUrl& serviceTemplate)
{
    g_template = serviceTemplate;
}

std::optional<SiteFaviconIcon::Request> SiteFaviconIcon::request() const
{
    const auto url = iconURL(m_host);
    if (!url)
        return std::nullopt;
    const int side = sidePixels(m_size, devicePixelRatioF());
    return Request{*url, side, cacheKey(side, *url)};
}

void SiteFaviconIcon::startLoadIfNeeded()
{
    if (!isVisible())
        return;
    const auto wanted = request();
    const QString key = wanted ? wanted->key : QString();
    if (key == m_loadedKey && !key.isEmpty())
        return;
    cancelLoad();
    m_loadedKey = key;
    // The held icon belongs to its own address; another host must not show it.
    if (!wanted || wanted->url != m_imageURL) {
        m_image = QImage();
        m_imageURL = QUrl();
    }
    if (!wanted || cachedIcon(wanted->url, wanted->sidePixels))
        return;
    const quint64 generation = m_generation;
    const QUrl url = wanted->url;
    loadIcon(url, wanted->sidePixels, this, [this, generation, url](const QImage& image) {
        if (generation != m_generation)
            return; // a newer request, or the icon left the screen
        m_image = image;
        m_imageURL = url;
        update();
    });
}

void SiteFaviconIcon::cancelLoad()
{
    ++m_generation;
    m_loadedKey.clear();
}

void SiteFaviconIcon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cancelLoad();
    startLoadIfNeeded();
}

void SiteFaviconIcon::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    cancelLoad();
}

void SiteFaviconIcon::paintEvent(QPaintEvent*)
{
    // A display scale change shows up here first.
    startLoadIfNeeded();
    const auto wanted = request();
    if (!wanted)
        return;
    QImage shown = m_image;
    if (shown.isNull())
        shown = cachedIcon(wanted->url, wanted->sidePixels).value_or(QImage());
    if (shown.isNull())
        return;

    const QSizeF square(sizeHint());
    const QRectF frame(QPointF((width() - square.width()) / 2, (height() - square.height()) / 2), square);
    QSizeF drawn = QSizeF(shown.size()).scaled(square, Qt::KeepAspectRatio);
    const QRectF target(frame.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(frame, 3, 3);
    painter.setClipPath(clip);
    painter.drawImage(target, shown);
}
