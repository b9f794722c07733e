/*
 * Paints a button of fixed size whose address is set once, at construction, so its request changes
 * only with the display scale. The slot fetches the picture and asks for repaints; paintEvent
 * draws what the slot has, or a plain fill.
 */
#include "Views/Media/RemoteThumb.h"

#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

RemoteThumb::RemoteThumb(QUrl url, QWidget* parent)
    : QAbstractButton(parent)
    , m_url(std::move(url))
    , m_picture(
          this, [this](qreal scale) { return std::optional(requestFor(m_url, scale)); },
          RemotePictureSlot::OtherAddress::KeepShown, QStringLiteral("picture thumbnail"))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setClickable(false);
}

void RemoteThumb::setClickable(bool clickable)
{
    // With this attribute Qt passes mouse events to the widget beneath, so a press on the
    // thumbnail reaches its parent.
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RemoteThumb::setStore(RemoteImageStore* store)
{
    m_picture.setStore(store);
}

RemoteImageRequest RemoteThumb::requestFor(const QUrl& url, qreal scale)
{
    return {url, RemoteImageRequest::Variant::thumbnail(RemoteImageRequest::pixels(widthPoints, scale),
                                                        RemoteImageRequest::pixels(heightPoints, scale))};
}

void RemoteThumb::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame(0, 0, widthPoints, heightPoints);
    QPainterPath clip;
    clip.addRoundedRect(frame, cornerRadius, cornerRadius);
    p.setClipPath(clip);
    const QImage shown = m_picture.shown();
    if (shown.isNull()) {
        p.fillRect(frame, Theme::surfaceHi.on(this));
        return;
    }
    // Scaled to fill and centred.
    const QSizeF source = shown.size();
    // The larger ratio covers the whole frame and the clip cuts off the rest. A 400 × 400 picture
    // gets max(0.4, 0.3) = 0.4, is drawn 160 × 160 from y = -20 and loses 20 points at the top and
    // the bottom.
    const qreal scale = std::max(frame.width() / source.width(), frame.height() / source.height());
    const QSizeF drawn = source * scale;
    const QRectF target(frame.center().x() - drawn.width() / 2, frame.center().y() - drawn.height() / 2, drawn.width(),
                        drawn.height());
    p.drawImage(target, shown);
}
