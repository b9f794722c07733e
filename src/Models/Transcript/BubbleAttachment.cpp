/*
 * Turns a message's metadata into its list of attachments: the image_url entry first, then the
 * attachment URLs in their own order. Both overloads run the same resolveAll and differ only in
 * the resolver they pass, without or with an explicit base.
 */
#include "Models/Transcript/BubbleAttachment.h"

#include "Net/Http/URLResolver.h"

namespace {

template <class Resolve>
QList<BubbleAttachment> resolveAll(const MessageMetadata& metadata, Resolve resolve)
{
    using Kind = BubbleAttachment::Kind;
    QList<BubbleAttachment> out;
    if (const std::optional<QString> image = MessageMetadata::text(metadata.raw, QStringLiteral("image_url"))) {
        // An image_url that does not resolve is left out, whereas a listed file that does not
        // resolve stays in the list as Inert, with its name and an empty URL.
        if (const std::optional<QUrl> url = resolve(image))
            out.append({Kind::Thumbnail, QStringLiteral("image"), *url});
    }
    for (const MessageMetadata::AttachmentURL& file : metadata.attachmentURLs()) {
        const std::optional<QUrl> url = resolve(std::optional<QString>(file.url));
        if (!url)
            out.append({Kind::Inert, file.name, QUrl()});
        else if (file.kind == QLatin1String("image"))
            out.append({Kind::Thumbnail, file.name, *url});
        else
            out.append({Kind::Capsule, file.name, *url});
    }
    return out;
}

} // namespace

QList<BubbleAttachment> BubbleAttachment::of(const MessageMetadata& metadata)
{
    return resolveAll(metadata, [](const std::optional<QString>& text) { return URLResolver::absolute(text); });
}

QList<BubbleAttachment> BubbleAttachment::of(const MessageMetadata& metadata, const QUrl& base)
{
    return resolveAll(metadata, [&base](const std::optional<QString>& text) { return URLResolver::absolute(text, base); });
}
