#pragma once

#include "Models/Chat/MessageMetadata.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// One file shown above the owner's message bubble: the metadata's "image_url" first (named
// "image"), then each attachment with a text "url" in list order. An address is resolved
// against the service and only an http or https address counts: a thumbnail for an image,
// a capsule that opens the file for anything else, and an inert capsule with the name when
// the address does not resolve (an unresolvable "image_url" shows nothing).
struct BubbleAttachment {
    enum class Kind { Thumbnail, Capsule, Inert };

    Kind kind = Kind::Inert;
    QString name;
    QUrl url; // empty for Inert

    // Against the service's web address.
    static QList<BubbleAttachment> of(const MessageMetadata& metadata);
    // Against `base` (tests).
    static QList<BubbleAttachment> of(const MessageMetadata& metadata, const QUrl& base);

    bool operator==(const BubbleAttachment&) const = default;
};
