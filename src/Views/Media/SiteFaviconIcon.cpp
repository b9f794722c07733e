/*
 * Draws a host's icon centred in a square, or nothing at all while there is no image.
 * SiteFaviconSource supplies the request and the store, and the slot does the loading. The slot is
 * made with Clear, so asking for another address first drops the old picture.
 */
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
    : QWidget(parent)
    , m_host(host)
    , m_size(size)
    , m_picture(
          this, [this](qreal scale) { return SiteFaviconSource::request(m_host, m_size, scale); },
          RemotePictureSlot::OtherAddress::Clear, QStringLiteral("site icon"))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set before the widget can be visible, so no load starts here; the first showing asks this
    // store.
    m_picture.setStore(SiteFaviconSource::store());
}

void SiteFaviconIcon::setHost(const QString& host)
{
    if (host == m_host)
        return;
    m_host = host;
    m_picture.requestChanged();
    update();
}

void SiteFaviconIcon::setIconSize(qreal size)
{
    if (size == m_size)
        return;
    m_size = size;
    updateGeometry();
    m_picture.requestChanged();
    update();
}

QSize SiteFaviconIcon::sizeHint() const
{
    // Checked for finiteness first, as NaN cannot be clamped. A size of 16.5 gives a side of 17.
    const int side = std::isfinite(m_size) ? qCeil(std::clamp<qreal>(m_size, 0, largestSide)) : 0;
    return QSize(side, side);
}

std::optional<QString> SiteFaviconIcon::hostFrom(const QUrl& url)
{
    return SiteFaviconSource::hostFrom(url);
}

void SiteFaviconIcon::paintEvent(QPaintEvent*)
{
    const QImage shown = m_picture.shown();
    if (shown.isNull())
        return;

    const QSizeF square(sizeHint());
    const QRectF frame(QPointF((width() - square.width()) / 2, (height() - square.height()) / 2), square);
    // Keeps the icon's proportions inside the square: 32 × 16 pixels in a 16-point square become
    // 16 × 8, drawn 4 points below its top.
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
