/*
 * Draws a service's logo centred in a square, or a plain disc while there is none; m_picture gets
 * its request from requestFor() and paintEvent() draws what it holds.
 */
#include "Views/Marketplace/ServiceBadgeIcon.h"

#include "ViewModels/Media/RemoteImageLoader.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QtMath>

// The lambda reads m_urlString and m_size, so both are declared before m_picture.
ServiceBadgeIcon::ServiceBadgeIcon(QString urlString, qreal size, QWidget* parent)
    : QWidget(parent)
    , m_urlString(std::move(urlString))
    , m_size(size)
    , m_picture(
          this, [this](qreal scale) { return requestFor(m_urlString, m_size, scale); },
          RemotePictureSlot::OtherAddress::Clear, QStringLiteral("service badge"))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

std::optional<RemoteImageRequest> ServiceBadgeIcon::requestFor(const QString& urlString, qreal size, qreal scale)
{
    if (urlString.isEmpty())
        return std::nullopt;
    const auto url = RemoteImageLoader::resolve(urlString);
    if (!url)
        return std::nullopt;
    return RemoteImageRequest{*url, RemoteImageRequest::Variant::serviceBadge(RemoteImageRequest::pixels(size, scale))};
}

QSize ServiceBadgeIcon::sizeHint() const
{
    // Rounded up so that a fractional size fits: 18.5 gives a side of 19, and painting leaves 0.25
    // around the square. A negative size counts as 0.
    const int side = qCeil(std::max<qreal>(0, m_size));
    return {side, side};
}

void ServiceBadgeIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
    const QImage logo = m_picture.shown();
    if (logo.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surfaceHi.on(this));
        painter.drawEllipse(square);
        return;
    }
    // A logo of 200 by 100 in a 20 point square becomes 20 by 10, with 5 free above and below.
    const QSizeF fitted = QSizeF(logo.size()).scaled(square.size(), Qt::KeepAspectRatio);
    const QRectF target(square.center().x() - fitted.width() / 2, square.center().y() - fitted.height() / 2,
                        fitted.width(), fitted.height());
    painter.drawImage(target, logo);
}
