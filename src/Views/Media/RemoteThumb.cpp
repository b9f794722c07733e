#include "Views/Media/RemoteThumb.h"

#include "ViewModels/Media/RemoteImageLoader.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

RemoteThumb::RemoteThumb(QUrl url, QWidget* parent) : QAbstractButton(parent), m_url(std::move(url))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setClickable(false);
}

void RemoteThumb::setClickable(bool clickable)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RemoteThumb::setStore(RemoteImageStore* store)
{
    m_store = store;
    ++m_generation;
    m_loadedRequest.reset();
    startLoadIfNeeded();
}

RemoteImageRequest RemoteThumb::requestFor(const QUrl& url, qreal scale)
{
    return {url, RemoteImageRequest::Variant::thumbnail(RemoteImageRequest::pixels(widthPoints, scale),
                                                        RemoteImageRequest::pixels(heightPoints, scale))};
}

void RemoteThumb::startLoadIfNeeded()
{
    if (!isVisible())
        return;
    const RemoteImageRequest wanted = request();
    if (m_loadedRequest == wanted)
        return;
    ++m_generation;
    m_loadedRequest = wanted;
    if (const std::optional<QImage> cached = RemoteImageLoader::cached(wanted, m_store)) {
        m_image = *cached;
        update();
        return;
    }
    (void)load(wanted, m_generation);
}

QCoro::Task<void> RemoteThumb::load(RemoteImageRequest request, quint64 generation)
{
    QPointer<RemoteThumb> self(this);
    auto fetch = RemoteImageLoader::load(std::move(request), m_store);
    const std::optional<QImage> image = co_await fetch;
    if (!self || generation != m_generation)
        co_return;
    if (image) {
        m_image = *image;
        update();
    }
}

bool RemoteThumb::event(QEvent* event)
{
    const bool handled = QAbstractButton::event(event);
    // Sent to every widget of a window whose screen, or whose screen's scale, changed.
    if (event->type() == QEvent::ScreenChangeInternal)
        startLoadIfNeeded();
    return handled;
}

void RemoteThumb::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    startLoadIfNeeded();
}

void RemoteThumb::hideEvent(QHideEvent* event)
{
    QAbstractButton::hideEvent(event);
    // A later showing looks again (from the cache when the picture is still there).
    ++m_generation;
    m_loadedRequest.reset();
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
    QImage shown = m_image;
    if (shown.isNull()) {
        if (std::optional<QImage> cached = RemoteImageLoader::cached(request(), m_store))
            shown = *cached;
    }
    if (shown.isNull()) {
        p.fillRect(frame, Theme::surfaceHi.on(this));
        return;
    }
    // Scaled to fill and centred.
    const QSizeF source = shown.size();
    const qreal scale = std::max(frame.width() / source.width(), frame.height() / source.height());
    const QSizeF drawn = source * scale;
    const QRectF target(frame.center().x() - drawn.width() / 2, frame.center().y() - drawn.height() / 2, drawn.width(),
                        drawn.height());
    p.drawImage(target, shown);
}
