/*
 * Draws an avatar from a few look settings and a RemotePictureSlot that fetches the image. The
 * setters for address, name, size and shape return early on an equal value and store a new one
 * before they tell the slot or schedule a repaint, because the slot reads the members back through
 * its callback. A paint takes the slot's current image, or the gradient with initials when that is
 * null, and draws it straight to the widget or by way of a pixmap kept in QPixmapCache. m_size
 * keeps the caller's value; sizeHint and paintEvent bound it when they use it.
 */
#include "Views/Media/AvatarView.h"

#include "Models/Text/Graphemes.h"
#include "ViewModels/Media/RemoteImageLoader.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QtMath>

#include <cmath>

namespace {

// Layout points never go past this side, whatever a caller asks for.
constexpr qreal largestSide = 4096;

// NaN and the infinities give 0, since std::clamp cannot bring NaN into range. Finite sizes are
// clamped: -5 gives 0 and 5000 gives 4096.
qreal boundedSize(qreal size)
{
    return std::isfinite(size) ? std::clamp<qreal>(size, 0, largestSide) : 0;
}

} // namespace

AvatarView::AvatarView(std::optional<QString> urlString, QString name, qreal size, bool circle, QWidget* parent)
    : QWidget(parent)
    , m_urlString(std::move(urlString))
    , m_name(std::move(name))
    , m_size(size)
    , m_circle(circle)
    , m_picture(
          this, [this](qreal scale) { return requestFor(m_urlString, m_size, scale); },
          RemotePictureSlot::OtherAddress::KeepShown, QStringLiteral("avatar"))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AvatarView::setUrlString(std::optional<QString> urlString)
{
    if (urlString == m_urlString)
        return;
    m_urlString = std::move(urlString);
    m_picture.requestChanged();
    update();
}

void AvatarView::setName(QString name)
{
    if (name == m_name)
        return;
    m_name = std::move(name);
    update();
}

void AvatarView::setAvatarSize(qreal size)
{
    if (size == m_size)
        return;
    m_size = size;
    // The size policy is fixed, so the layout has to learn of the new hint before the widget's own
    // size can follow.
    updateGeometry();
    m_picture.requestChanged();
    update();
}

void AvatarView::setCircle(bool circle)
{
    if (circle == m_circle)
        return;
    m_circle = circle;
    update();
}

void AvatarView::setStore(RemoteImageStore* store)
{
    m_picture.setStore(store);
}

QSize AvatarView::sizeHint() const
{
    // Rounded up so that a fractional side fits: 20.5 points give a widget of 21, in which
    // paintEvent centres the frame at 0.25.
    const int side = qCeil(boundedSize(m_size));
    return QSize(side, side);
}

QString AvatarView::initials(const QString& name)
{
    // Leading, trailing and repeated spaces make no empty words.
    QString letters;
    int taken = 0;
    for (const QString& word : name.split(QLatin1Char(' '))) {
        if (word.isEmpty())
            continue;
        letters += Graphemes::left(word, 1);
        if (++taken == 2)
            break;
    }
    // For "Ada  Lovelace King" the letters are "AL" here. Upper-casing comes last and can lengthen
    // the text, as "ß" becomes "SS".
    if (letters.isEmpty())
        return QStringLiteral("?");
    return letters.toUpper();
}

std::optional<RemoteImageRequest> AvatarView::requestFor(const std::optional<QString>& urlString, qreal size, qreal scale)
{
    const auto url = RemoteImageLoader::resolve(urlString);
    // With no request the slot empties its picture, which brings up the placeholder.
    if (!url)
        return std::nullopt;
    return RemoteImageRequest{*url, RemoteImageRequest::Variant::avatar(RemoteImageRequest::pixels(size, scale))};
}

void AvatarView::paintPlaceholder(QPainter& painter, const QRectF& frame) const
{
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    QColor start = Theme::blue.on(this);
    start.setAlphaF(0.5);
    QColor end = Theme::green.on(this);
    end.setAlphaF(0.4);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    painter.fillRect(frame, gradient);

    // The pen and font set here are undone by the restore() in paintAvatar. A side of 40 gives
    // 16-point initials.
    painter.setPen(Qt::white);
    painter.setFont(AppFonts::mono(initialsPoints(frame.width()), QFont::Bold));
    painter.drawText(frame, Qt::AlignCenter, initials(m_name));
}

void AvatarView::paintEvent(QPaintEvent*)
{
    const qreal side = boundedSize(m_size);
    if (side <= 0)
        return;
    const QRectF frame((width() - side) / 2, (height() - side) / 2, side, side);

    // A failed fetch empties the image too, so the placeholder shows.
    const QImage shown = m_picture.shown();

    QPainter painter(this);
    // An avatar on the pixel grid is drawn once per look and then copied: a list shows the
    // same few avatars in many rows, and a copy costs far less than clipping, filling and
    // shaping the initials at every paint.
    const qreal scale = devicePixelRatioF();
    const qreal pixels = side * scale;
    // Both the top-left point and the pixel side must be whole. 32 points at scale 1.5 are 48
    // pixels and qualify; 33 points are 49.5, which no pixmap can hold, so they are painted
    // directly.
    const bool onGrid = frame.topLeft() == frame.topLeft().toPoint() && pixels == std::floor(pixels);
    if (!onGrid) {
        paintAvatar(painter, frame, shown);
        return;
    }
    // The key has to cover whatever changes the look paintAvatar draws, or a stale copy would
    // show. The image's cacheKey stands for its content. The name counts only for the placeholder,
    // so avatars with the same image share a copy. It is filled in last because a later arg()
    // would replace a "%1" inside it.
    const QString key = QStringLiteral("orvane-avatar|%1|%2|%3|%4|%5")
                            .arg(side)
                            .arg(scale)
                            .arg(int(m_circle) * 2 + int(Theme::appearanceOf(this)))
                            .arg(shown.isNull() ? QStringLiteral("-") : QString::number(shown.cacheKey()))
                            .arg(shown.isNull() ? m_name : QString());
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(int(pixels), int(pixels));
        // With the ratio set, painting below is in points: 32 points at scale 2 fill 64 pixels.
        drawn.setDevicePixelRatio(scale);
        drawn.fill(Qt::transparent);
        QPainter into(&drawn);
        paintAvatar(into, QRectF(0, 0, side, side), shown);
        // Painting has to end before the pixmap is shared with the cache. If the cache does not
        // keep it, it is still drawn below.
        into.end();
        QPixmapCache::insert(key, drawn);
    }
    painter.drawPixmap(frame.topLeft(), drawn);
}

void AvatarView::paintAvatar(QPainter& painter, const QRectF& frame, const QImage& shown) const
{
    const qreal side = frame.width();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QPainterPath shape;
    if (m_circle)
        shape.addEllipse(frame);
    else
        shape.addRoundedRect(frame, cornerRadius(side), cornerRadius(side));

    painter.save();
    painter.setClipPath(shape);
    if (shown.isNull())
        paintPlaceholder(painter, frame);
    else
        painter.drawImage(frame, shown); // the store hands back a square of the drawn pixels
    painter.restore();

    if (!m_circle) {
        // A widget cannot draw outside its own square, so the line lies just inside the
        // outline rather than centred on it.
        const qreal inset = borderWidth / 2;
        const QRectF line = frame.adjusted(inset, inset, -inset, -inset);
        // Less the inset, the line's corners run parallel to the outline: a side of 40 gives 11.2
        // - 0.5 = 10.7. For sides under about 1.8 points the difference is negative, hence the
        // floor of 0.
        const qreal radius = std::max<qreal>(0, cornerRadius(side) - inset);
        painter.setPen(QPen(Theme::border.on(this), borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(line, radius, radius);
    }
}
