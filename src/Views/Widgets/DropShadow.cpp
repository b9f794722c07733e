#include "Views/Widgets/DropShadow.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>
#include <QtMath>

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

void paint(QPainter& painter, const QPainterPath& shape, const QColor& color, qreal radius, QPointF offset)
{
    if (color.alpha() == 0 || shape.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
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
    const QPointF at(bounds.x() - margin + offset.x(), bounds.y() - margin + offset.y());
    QPixmap tinted;
    if (QPixmapCache::find(tintedKey, &tinted)) {
        painter.drawPixmap(at, tinted);
        return;
    }
    QImage mask;
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached)) {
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
        mask = QImage(size, QImage::Format_Alpha8);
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
    painter.drawPixmap(at, tinted);
}

} // namespace DropShadow
