#include "Models/Media/RemoteImageProcessor.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>

namespace RemoteImageProcessor {

namespace {

constexpr int thumbnailCeiling = 4096;

// The formats a picture from outside is read as, in the order they are tried (ICO, whose
// header says least, last). SVG, which the reader would otherwise pick by content, is not
// among them: it is drawn on its own path, after its check.
constexpr std::array<const char*, 6> rasterFormats{"png", "jpeg", "gif", "webp", "bmp", "ico"};

bool isRasterFormat(const QByteArray& format)
{
    return std::any_of(rasterFormats.begin(), rasterFormats.end(),
                       [&](const char* raster) { return format == raster; });
}

// The first listed format whose decoder accepts the bytes; empty when none does.
QByteArray rasterFormatOf(const QByteArray& bytes)
{
    for (const char* format : rasterFormats) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        if (reader.canRead())
            return format;
    }
    return {};
}

// Whether the bytes, decoded the way Qt's SVG renderer decodes an embedded picture (the
// format chosen by content among every decoder installed), make a raster picture or none.
bool isRasterOrNothing(const QByteArray& payload)
{
    QBuffer buffer;
    buffer.setData(payload);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    return format.isEmpty() || isRasterFormat(format);
}

// A data:image/ address, as the renderer reads it: written exactly so ("DATA:" would be
// opened as a file name), with every reading of its content (the renderer's own, after the
// last "base64,", and the standard one, after the first comma) a raster picture or none.
bool isEmbeddedRaster(QStringView address)
{
    if (!address.startsWith(u"data:image/"))
        return false;
    const qsizetype comma = address.indexOf(u',');
    if (comma < 0)
        return true; // no content at all
    const QStringView header = address.first(comma);
    const QByteArray content = address.sliced(comma + 1).toLatin1();
    const QByteArray standard = header.endsWith(u";base64", Qt::CaseInsensitive)
                                    ? QByteArray::fromBase64(content)
                                    : QByteArray::fromPercentEncoding(content);
    if (!isRasterOrNothing(standard))
        return false;
    const qsizetype marker = address.lastIndexOf(u"base64,");
    return marker < 0 || isRasterOrNothing(QByteArray::fromBase64(address.sliced(marker + 7).toLatin1()));
}

// The part of a qualified XML name after its prefix ("xlink:href" -> "href").
QStringView localPart(QStringView qualifiedName)
{
    return qualifiedName.sliced(qualifiedName.lastIndexOf(u':') + 1);
}

bool isSafeReference(QStringView element, QStringView address)
{
    if (address.startsWith(u'#'))
        // An <image> reads even a fragment as a file name.
        return localPart(element).compare(u"image", Qt::CaseInsensitive) != 0;
    return isEmbeddedRaster(address);
}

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

// Self-contained SVG: drawn straight into the box.
std::optional<QImage> vectorImage(const QByteArray& bytes, const RemoteImageRequest::Variant& variant)
{
    if (!isSelfContainedSvg(bytes))
        return std::nullopt;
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

bool isSelfContainedSvg(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    // As the renderer reads it: prefixes are names, whether declared or not.
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            return false;
        case QXmlStreamReader::StartElement:
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (localPart(attribute.qualifiedName()).compare(u"href", Qt::CaseInsensitive) == 0
                    && !isSafeReference(xml.qualifiedName(), attribute.value()))
                    return false;
            }
            break;
        default:
            break;
        }
    }
    return !xml.hasError();
}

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
    const QByteArray format = rasterFormatOf(bytes);
    if (format.isEmpty())
        return vectorImage(bytes, variant);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);

    QSize source = reader.size();
    if (!source.isValid() || source.width() <= 0 || source.height() <= 0)
        return std::nullopt;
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
    if (picture.isNull())
        return std::nullopt;
    return drawIntoBox(layout.box, [&](QPainter& painter) {
        painter.drawImage(drawnRect(layout.box, QSizeF(picture.size()), layout.mode), picture);
    });
}

} // namespace RemoteImageProcessor
