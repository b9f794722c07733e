#pragma once

#include "Models/Media/RemoteImageRequest.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

// Turns downloaded bytes into a small bitmap of exactly the size a view draws.
namespace RemoteImageProcessor {

// Fill scales until the box is covered and crops, centred; fit scales until the picture
// fits and leaves transparent margins, centred.
enum class ContentMode { Fill, Fit };

struct OutputLayout {
    QSize box;
    ContentMode mode = ContentMode::Fill;
};

// The box and mode for a source of the given pixel size.
OutputLayout outputLayout(int sourceWidth, int sourceHeight, const RemoteImageRequest::Variant& variant);

// Decodes straight to the needed size (the decoder never produces more than 4096 pixels
// on the longer side) and draws into the variant's box; nothing when the bytes are not
// a picture. Raster pictures are read as one of a fixed list of formats (PNG, JPEG, GIF,
// WebP, BMP, ICO), never by whatever decoder claims the content; anything else is drawn
// as SVG only when it is self-contained (below). Safe to call from any thread.
std::optional<QImage> image(const QByteArray& bytes, const RemoteImageRequest::Variant& variant);

// Whether an SVG document draws from nothing but its own bytes. Qt's SVG renderer opens
// the address of an <image> that is not a data: address as a local path, and reads the
// style sheet an xml-stylesheet instruction names, so a picture from outside is drawn only
// when it parses as XML without a DOCTYPE, entity or processing instruction, and each of
// its href attributes (href, xlink:href, under any prefix) is either
//  - a fragment ("#id") on an element other than <image>, or
//  - a data:image/ address whose content is a raster picture or none at all (never a
//    nested SVG, which the renderer would draw by the same rules).
bool isSelfContainedSvg(const QByteArray& bytes);

} // namespace RemoteImageProcessor
