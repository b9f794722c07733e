#include "Models/RemoteImageProcessor.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace RemoteImageProcessor {

namespace {

constexpr int thumbnailCeiling = 4096;

int roundedAtLeastOne(double value)
{
    return std::max(1, int(std::lround(value)));
}

double drawScale(QSizeF box, QSizeF source, ContentMode mode)
{
    const double sx = box.width() / source.width();
    const double sy = box.height() / source.height();
    return mode == ContentMode::Fill ? std::max(sx, sy) : std::min(sx, sy);
}

// Centres `source` scaled for the mode inside the box (negative origins when it overflows).
QRectF drawnRect(QSize box, QSizeF source, ContentMode mode)
{
    const double scale = drawScale(QSizeF(box), source, mode);
    const QSizeF drawn = source * scale;
    return {QPointF((box.width() - drawn.width()) / 2.0, (box.height() - drawn.height()) / 2.0), drawn};
}

template <class Paint>
std::optional<QImage> drawIntoBox(QSize box, Paint&& paint)
{
    if (box.width() < 1 || box.height() < 1)
        return std::nullopt;
    QImage canvas(box, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return std::nullopt;
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    return canvas;
}

// Vector pictures the image decoder cannot read: drawn straight into the box.
std::optional<QImage> fallback(const QByteArray& bytes, const RemoteImageRequest::Variant& variant)
{
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid())
        return std::nullopt;
    QSizeF size = renderer.viewBoxF().size();
    if (size.width() <= 0 || size.height() <= 0)
        size = renderer.defaultSize();
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    const OutputLayout layout = outputLayout(int(std::ceil(size.width())), int(std::ceil(size.height())), variant);
    return drawIntoBox(layout.box, [&](QPainter& painter) {
        renderer.render(&painter, drawnRect(layout.box, size, layout.mode));
    });
}

} // namespace

OutputLayout outputLayout(int sourceWidth, int sourceHeight, const RemoteImageRequest::Variant& variant)
{
    using Kind = RemoteImageRequest::Variant::Kind;
    switch (variant.kind) {
    case Kind::Avatar:
        return {QSize(variant.width, variant.width), ContentMode::Fill};
    case Kind::ServiceBadge:
        return {QSize(variant.width, variant.width), ContentMode::Fit};
    case Kind::Thumbnail:
        return {QSize(variant.width, variant.height), ContentMode::Fill};
    case Kind::Artifact: {
        const double s = std::min({double(variant.width) / sourceWidth, double(variant.height) / sourceHeight, 1.0});
        return {QSize(roundedAtLeastOne(sourceWidth * s), roundedAtLeastOne(sourceHeight * s)), ContentMode::Fit};
    }
    }
    return {};
}

std::optional<QImage> image(const QByteArray& bytes, const RemoteImageRequest::Variant& variant)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return fallback(bytes, variant);

    QSize source = reader.size();
    if (!source.isValid() || source.width() <= 0 || source.height() <= 0)
        return fallback(bytes, variant);
    const bool rotated = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (rotated)
        source.transpose();

    const OutputLayout layout = outputLayout(source.width(), source.height(), variant);
    const double scale = drawScale(QSizeF(layout.box), QSizeF(source), layout.mode);
    const int longer = std::max(source.width(), source.height());
    const double wanted = std::ceil(longer * scale);
    const int limit = std::clamp(std::isfinite(wanted) ? int(std::min(wanted, double(thumbnailCeiling))) : thumbnailCeiling,
                                 1, thumbnailCeiling);
    if (limit < longer) {
        // The decoder reads straight to this size (JPEG decodes at a fraction of the cost).
        const double shrink = double(limit) / longer;
        QSize decoded(roundedAtLeastOne(source.width() * shrink), roundedAtLeastOne(source.height() * shrink));
        if (rotated)
            decoded.transpose(); // the reader scales before it applies the orientation
        reader.setScaledSize(decoded);
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        if (reader.format().toLower().contains("svg"))
            return fallback(bytes, variant);
        return std::nullopt;
    }
    return drawIntoBox(layout.box, [&](QPainter& painter) {
        painter.drawImage(drawnRect(layout.box, QSizeF(picture.size()), layout.mode), picture);
    });
}

} // namespace RemoteImageProcessor
