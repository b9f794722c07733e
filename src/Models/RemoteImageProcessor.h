#pragma once

#include "Models/RemoteImageRequest.h"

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
// a picture. Safe to call from any thread.
std::optional<QImage> image(const QByteArray& bytes, const RemoteImageRequest::Variant& variant);

} // namespace RemoteImageProcessor
