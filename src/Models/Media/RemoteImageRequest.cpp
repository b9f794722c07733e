#include "Models/Media/RemoteImageRequest.h"

#include <algorithm>
#include <cmath>

namespace {
// Far beyond any screen, yet small enough that width × height × 4 fits 64 bits easily.
constexpr double maxPixels = 32768.0;
} // namespace

QString RemoteImageRequest::Variant::cacheComponent() const
{
    switch (kind) {
    case Kind::Avatar:
        return QStringLiteral("avatar-%1").arg(width);
    case Kind::ServiceBadge:
        return QStringLiteral("badge-%1").arg(width);
    case Kind::Thumbnail:
        return QStringLiteral("thumbnail-%1x%2").arg(width).arg(height);
    case Kind::Artifact:
        return QStringLiteral("artifact-%1x%2").arg(width).arg(height);
    }
    return {};
}

int RemoteImageRequest::pixels(double points, double scale)
{
    if (!(points >= 0.0))
        points = 0.0;
    if (!(scale >= 1.0))
        scale = 1.0;
    const double product = std::ceil(points * scale);
    if (!(product < maxPixels))
        return int(maxPixels);
    return std::max(1, int(product));
}

QString RemoteImageRequest::cacheKey() const
{
    return variant.cacheComponent() + QLatin1Char('|') + url.toString(QUrl::FullyEncoded);
}
