#include "Views/Media/SiteFaviconIcon.h"

#include "ViewModels/Media/SiteFaviconSource.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {

// Device pixels never go past this side, whatever size and scale ask for.
constexpr int largestSide = 4096;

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
    return SiteFaviconSource::hostFrom(url);
}

std::optional<SiteFaviconIcon::Request> SiteFaviconIcon::request() const
{
    const auto url = SiteFaviconSource::iconURL(m_host);
    if (!url)
        return std::nullopt;
    const int side = SiteFaviconSource::sidePixels(m_size, devicePixelRatioF());
    return Request{*url, side, SiteFaviconSource::cacheKey(side, *url)};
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
    if (!wanted || SiteFaviconSource::cachedIcon(wanted->url, wanted->sidePixels))
        return;
    const quint64 generation = m_generation;
    const QUrl url = wanted->url;
    SiteFaviconSource::loadIcon(url, wanted->sidePixels, this, [this, generation, url](const QImage& image) {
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
        shown = SiteFaviconSource::cachedIcon(wanted->url, wanted->sidePixels).value_or(QImage());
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
