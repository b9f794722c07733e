#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

// What a view wants drawn from the network: an absolute address and how large the
// picture will be drawn, in device pixels, cropped to fill its box or fitted into it.
struct RemoteImageRequest {
    struct Variant {
        enum class Kind { Avatar, ServiceBadge, Thumbnail, Artifact };
        Kind kind = Kind::Avatar;
        // Avatar/ServiceBadge: the side in both; Thumbnail: the box; Artifact: the maximum.
        int width = 1;
        int height = 1;

        static Variant avatar(int sidePixels) { return {Kind::Avatar, sidePixels, sidePixels}; }
        static Variant serviceBadge(int sidePixels) { return {Kind::ServiceBadge, sidePixels, sidePixels}; }
        static Variant thumbnail(int widthPixels, int heightPixels) { return {Kind::Thumbnail, widthPixels, heightPixels}; }
        static Variant artifact(int maxWidthPixels, int maxHeightPixels)
        {
            return {Kind::Artifact, maxWidthPixels, maxHeightPixels};
        }

        // "avatar-96", "badge-26", "thumbnail-320x240", "artifact-1040x800".
        QString cacheComponent() const;
        bool operator==(const Variant&) const = default;
    };

    QUrl url;
    Variant variant;

    // Whole device pixels for a length in points at a display scale: points below 0 (or
    // not a number) count as 0, a scale below 1 (or not a number) as 1; rounded up, at
    // least 1, and clamped to a size a bitmap can have.
    static int pixels(double points, double scale);

    // The variant's key part, "|", then the address.
    QString cacheKey() const;
    bool operator==(const RemoteImageRequest&) const = default;
};

inline size_t qHash(const RemoteImageRequest& request, size_t seed = 0)
{
    return qHash(request.cacheKey(), seed);
}
