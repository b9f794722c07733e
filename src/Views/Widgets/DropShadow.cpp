#include "Views/Widgets/DropShadow.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>
#include <QtMath>

#include <cmath>
#include <vector>

namespace {

// One horizontal or vertical box-blur pass over the alpha channel.
void boxBlur(std::vector<float>& alpha, int width, int height, int radius, bool horizontal)
{
    if (radius < 1)
        return;
    std::vector<float> out(alpha.size());
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const float scale = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float {
            if (i < 0 || i >= length)
                return 0.0f;
            return horizontal ? alpha[size_t(line) * width + i] : alpha[size_t(i) * width + line];
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += at(i);
        for (int i = 0; i < length; ++i) {
            const size_t index = horizontal ? size_t(line) * width + i : size_t(i) * width + line;
            out[index] = sum * scale;
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
    alpha.swap(out);
}

} // namespace

namespace DropShadow {

void apply(QWidget* widget, const QColor& color, qreal radius, QPointF offset)
{
    if (color.alpha() == 0) {
        if (qobject_cast<QGraphicsDropShadowEffect*>(widget->graphicsEffect()))
            widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsDropShadowEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    // The effect's blur radius spans about two standard deviations of the design's radius.
    effect->setBlurRadius(radius * 2.0);
    effect->setOffset(offset);
    effect->setColor(color);
}

int reach(qreal radius)
{
    return qCeil(radius * 2.0 + 2);
}

namespace {

qint64 blurs = 0;

// The shadow `shape` casts, blurred and tinted, as a picture whose top left stands `reach`
// points above and left of the shape's bounds; cached by the shape's outline (relative to its
// bounds), the radius, the pixel ratio and the colour.
QPixmap tintedShadow(const QPainterPath& shape, const QColor& color, qreal radius, qreal ratio)
{
    const QRectF bounds = shape.boundingRect();
    // Three box passes of this radius approximate a Gaussian of sigma = radius / 2.
    const qreal sigma = radius / 2.0 * ratio;
    const int box = qMax(0, qRound(sigma * 0.87));
    const int margin = reach(radius);
    // The shape's outline relative to its bounds identifies the blurred mask.
    QByteArray outline;
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element e = shape.elementAt(i);
        outline += QByteArray::number(int(e.type)) + ':' + QByteArray::number(e.x - bounds.x(), 'f', 2) + ','
                   + QByteArray::number(e.y - bounds.y(), 'f', 2) + ';';
    }
    const QString key = QStringLiteral("orv-shadow|%1|%2|%3")
                            .arg(radius)
                            .arg(ratio)
                            .arg(QString::number(qHash(outline), 16));
    // The tinted shadow is kept too: a widget repainted often (a card whose content changes)
    // draws its shadow without tinting it again.
    const QString tintedKey = key + QLatin1Char('|') + QString::number(color.rgba(), 16);
    QPixmap tinted;
    if (QPixmapCache::find(tintedKey, &tinted))
        return tinted;
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached)) {
        ++blurs;
        const QSize size(qCeil((bounds.width() + 2 * margin) * ratio), qCeil((bounds.height() + 2 * margin) * ratio));
        QImage shapeImage(size, QImage::Format_ARGB32_Premultiplied);
        shapeImage.fill(Qt::transparent);
        {
            QPainter p(&shapeImage);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(ratio, ratio);
            p.translate(margin - bounds.x(), margin - bounds.y());
            p.fillPath(shape, Qt::black);
        }
        const int w = size.width();
        const int h = size.height();
        std::vector<float> alpha(size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(shapeImage.constScanLine(y));
            for (int x = 0; x < w; ++x)
                alpha[size_t(y) * w + x] = float(qAlpha(row[x]));
        }
        for (int pass = 0; pass < 3; ++pass) {
            boxBlur(alpha, w, h, box, true);
            boxBlur(alpha, w, h, box, false);
        }
        QImage mask(size, QImage::Format_Alpha8);
        for (int y = 0; y < h; ++y) {
            uchar* row = mask.scanLine(y);
            for (int x = 0; x < w; ++x)
                row[x] = uchar(qBound(0.0f, alpha[size_t(y) * w + x], 255.0f));
        }
        cached = QPixmap::fromImage(mask);
        cached.setDevicePixelRatio(ratio);
        QPixmapCache::insert(key, cached);
    }
    // Tint the blurred mask with the colour.
    tinted = QPixmap(cached.size());
    tinted.setDevicePixelRatio(ratio);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawPixmap(0, 0, cached);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(0, 0, tinted.width() / ratio, tinted.height() / ratio), color);
    }
    QPixmapCache::insert(tintedKey, tinted);
    return tinted;
}

qreal ratioOf(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

QPainterPath roundedRect(const QRectF& box, qreal corner)
{
    QPainterPath path;
    path.addRoundedRect(box, corner, corner);
    return path;
}

} // namespace

void paint(QPainter& painter, const QPainterPath& shape, const QColor& color, qreal radius, QPointF offset)
{
    if (color.alpha() == 0 || shape.isEmpty())
        return;
    const QRectF bounds = shape.boundingRect();
    const int margin = reach(radius);
    const QPointF at(bounds.x() - margin + offset.x(), bounds.y() - margin + offset.y());
    painter.drawPixmap(at, tintedShadow(shape, color, radius, ratioOf(painter)));
}

void paintRoundedRect(QPainter& painter, const QRectF& box, qreal corner, const QColor& color, qreal radius,
                      QPointF offset)
{
    if (color.alpha() == 0 || box.isEmpty())
        return;
    // Past its corners and the blur's reach, a rounded rectangle's shadow is the same all
    // along each side: the shadow of a small rectangle of the same corners, one point longer
    // than its two corner stretches each way, holds every part of it. Its corners are drawn as
    // they are and its middle row and column stretched to the box.
    const int margin = reach(radius);
    const qreal stretch = std::ceil(corner) + margin; // a corner's reach inside the box
    const qreal side = 2 * stretch + 1;
    if (box.width() < side || box.height() < side) {
        paint(painter, roundedRect(box, corner), color, radius, offset);
        return;
    }
    const qreal ratio = ratioOf(painter);
    const QPixmap tile = tintedShadow(roundedRect(QRectF(0, 0, side, side), corner), color, radius, ratio);
    // In points: the outer reach and the corner stretch on each side, one point between.
    const qreal edge = margin + stretch;
    const QRectF outer = box.adjusted(-margin, -margin, margin, margin).translated(offset);
    const qreal xs[4] = {outer.left(), outer.left() + edge, outer.right() - edge, outer.right()};
    const qreal ys[4] = {outer.top(), outer.top() + edge, outer.bottom() - edge, outer.bottom()};
    const qreal tileSide = qreal(tile.width());
    const qreal sources[4] = {0, edge * ratio, (edge + 1) * ratio, tileSide};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF target(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
            const QRectF source(QPointF(sources[column], sources[row]), QPointF(sources[column + 1], sources[row + 1]));
            painter.drawPixmap(target, tile, source);
        }
    }
}

qint64 blursMade()
{
    return blurs;
}

} // namespace DropShadow
