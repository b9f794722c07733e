/*
 * Shows a remote picture in its own proportions, so the widget's height depends on both its width
 * and the picture at hand. The slot's changed signal updates the spinner and asks for a new
 * layout, as the height may differ once a picture replaces the placeholder. heightForWidth,
 * syncSpinner and paintEvent each work out the same placeholder height and must stay in step. The
 * spinner is a child widget that sits over the box paintEvent draws.
 */
#include "Views/Media/ChatRemoteImage.h"

#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

ChatRemoteImage::ChatRemoteImage(QUrl url, qreal maxHeight, QWidget* parent)
    : QWidget(parent)
    , m_url(std::move(url))
    , m_maxHeight(maxHeight)
    , m_spinner(new ActivitySpinner(14, this))
    , m_picture(
          this, [this](qreal scale) { return std::optional(requestFor(m_url, m_maxHeight, scale)); },
          RemotePictureSlot::OtherAddress::KeepShown, QStringLiteral("picture"))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_spinner->hide();
    connect(&m_picture, &RemotePictureSlot::changed, this, [this] {
        syncSpinner();
        updateGeometry();
    });
}

void ChatRemoteImage::setStore(RemoteImageStore* store)
{
    m_picture.setStore(store);
}

RemoteImageRequest ChatRemoteImage::requestFor(const QUrl& url, qreal maxHeight, qreal scale)
{
    return {url, RemoteImageRequest::Variant::artifact(RemoteImageRequest::pixels(widthBound, scale),
                                                       RemoteImageRequest::pixels(maxHeight, scale))};
}

bool ChatRemoteImage::isSpinning() const
{
    return m_spinner->isVisible();
}

int ChatRemoteImage::heightForWidth(int width) const
{
    const QImage shown = shownImage();
    if (shown.isNull())
        return int(std::min(m_maxHeight, placeholderCap));
    const QSizeF source = QSizeF(shown.size()) / shown.devicePixelRatio();
    // The tighter limit sets the scale. A 1040 × 780 picture of ratio 1, offered 520 points of
    // width under a cap of 400, gets min(0.5, 0.513) = 0.5 and is 390 points high. The scale may
    // exceed 1, so a small picture is enlarged.
    const qreal scale = std::min(qreal(width) / source.width(), m_maxHeight / source.height());
    return int(std::ceil(source.height() * scale));
}

QSize ChatRemoteImage::sizeHint() const
{
    return {int(widthBound), heightForWidth(int(widthBound))};
}

void ChatRemoteImage::syncSpinner()
{
    // isVisible() is false until the widget is on screen, which is why showEvent runs this again.
    const bool spinning = isVisible() && shownImage().isNull() && !failed();
    m_spinner->setVisible(spinning);
    const QSize side = m_spinner->sizeHint();
    // Centred in the placeholder box, not in the widget, whose height the layout may have set
    // differently.
    const int h = int(std::min(m_maxHeight, placeholderCap));
    m_spinner->setGeometry(QRect(QPoint((width() - side.width()) / 2, (h - side.height()) / 2), side));
}

void ChatRemoteImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    syncSpinner();
}

void ChatRemoteImage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    syncSpinner();
}

void ChatRemoteImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage shown = shownImage();
    if (shown.isNull()) {
        const QRectF frame(0, 0, width(), std::min(m_maxHeight, placeholderCap));
        QPainterPath path;
        path.addRoundedRect(frame, cornerRadius, cornerRadius);
        p.fillPath(path, Theme::surface.on(this));
        if (failed()) {
            const QRectF glyph(frame.center().x() - 12, frame.center().y() - 12, 24, 24);
            Symbols::paint(p, glyph, u"photo", Theme::textFaint.on(this));
        }
        return;
    }
    // Fitted into the width offered and the height cap, at the leading edge.
    const QSizeF source = QSizeF(shown.size()) / shown.devicePixelRatio();
    // The actual height counts as well: where the layout gives less than heightForWidth asked for,
    // the picture shrinks instead of losing its lower edge.
    const qreal scale = std::min({qreal(width()) / source.width(), m_maxHeight / source.height(), qreal(height()) / source.height()});
    const QRectF target(0, 0, source.width() * scale, source.height() * scale);
    QPainterPath clip;
    clip.addRoundedRect(target, cornerRadius, cornerRadius);
    p.setClipPath(clip);
    p.drawImage(target, shown);
}
