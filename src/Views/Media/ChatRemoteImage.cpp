#include "Views/Media/ChatRemoteImage.h"

#include "ViewModels/Media/RemoteImageLoader.h"
#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

ChatRemoteImage::ChatRemoteImage(QUrl url, qreal maxHeight, QWidget* parent)
    : QWidget(parent), m_url(std::move(url)), m_maxHeight(maxHeight)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_spinner = new ActivitySpinner(14, this);
    m_spinner->hide();
}

void ChatRemoteImage::setStore(RemoteImageStore* store)
{
    m_store = store;
    ++m_generation;
    m_loadedRequest.reset();
    startLoadIfNeeded();
}

RemoteImageRequest ChatRemoteImage::requestFor(const QUrl& url, qreal maxHeight, qreal scale)
{
    return {url, RemoteImageRequest::Variant::artifact(RemoteImageRequest::pixels(widthBound, scale),
                                                       RemoteImageRequest::pixels(maxHeight, scale))};
}

QImage ChatRemoteImage::shownImage() const
{
    if (!m_image.isNull())
        return m_image;
    if (std::optional<QImage> cached = RemoteImageLoader::cached(request(), m_store))
        return *cached;
    return {};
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
    const qreal scale = std::min(qreal(width) / source.width(), m_maxHeight / source.height());
    return int(std::ceil(source.height() * scale));
}

QSize ChatRemoteImage::sizeHint() const
{
    return {int(widthBound), heightForWidth(int(widthBound))};
}

void ChatRemoteImage::startLoadIfNeeded()
{
    if (!isVisible())
        return;
    const RemoteImageRequest wanted = request();
    if (m_loadedRequest == wanted)
        return;
    ++m_generation;
    m_loadedRequest = wanted;
    if (RemoteImageLoader::cached(wanted, m_store)) {
        syncSpinner();
        updateGeometry();
        update();
        return;
    }
    syncSpinner();
    (void)load(wanted, m_generation);
}

QCoro::Task<void> ChatRemoteImage::load(RemoteImageRequest request, quint64 generation)
{
    QPointer<ChatRemoteImage> self(this);
    auto fetch = RemoteImageLoader::load(std::move(request), m_store);
    const std::optional<QImage> image = co_await fetch;
    if (!self || generation != m_generation)
        co_return;
    m_image = image.value_or(QImage());
    m_failed = !image.has_value();
    syncSpinner();
    updateGeometry();
    update();
}

void ChatRemoteImage::syncSpinner()
{
    const bool spinning = isVisible() && shownImage().isNull() && !m_failed;
    m_spinner->setVisible(spinning);
    const QSize side = m_spinner->sizeHint();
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
    startLoadIfNeeded();
    syncSpinner();
}

void ChatRemoteImage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ++m_generation;
    m_loadedRequest.reset();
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
        if (m_failed) {
            const QRectF glyph(frame.center().x() - 12, frame.center().y() - 12, 24, 24);
            Symbols::paint(p, glyph, u"photo", Theme::textFaint.on(this));
        }
        return;
    }
    // Fitted into the width offered and the height cap, at the leading edge.
    const QSizeF source = QSizeF(shown.size()) / shown.devicePixelRatio();
    const qreal scale = std::min({qreal(width()) / source.width(), m_maxHeight / source.height(), qreal(height()) / source.height()});
    const QRectF target(0, 0, source.width() * scale, source.height() * scale);
    QPainterPath clip;
    clip.addRoundedRect(target, cornerRadius, cornerRadius);
    p.setClipPath(clip);
    p.drawImage(target, shown);
}
