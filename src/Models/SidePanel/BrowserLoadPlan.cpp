/*
 * Picks who loads an address and tells whether fetched HTML is small enough to show inline. The
 * plan is a chain of tests, host, path, then extension, and the first that fails means a direct
 * load.
 */
#include "Models/SidePanel/BrowserLoadPlan.h"

#include <QFileInfo>

namespace BrowserLoadPlans {

BrowserLoadPlan of(const QUrl& url, const std::optional<QString>& apiHost)
{
    if (!apiHost)
        return BrowserLoadPlan::direct;
    const QString host = url.host();
    if (host.isEmpty() || host.toLower() != apiHost->toLower())
        return BrowserLoadPlan::direct;
    // Lower-cased once, so the prefix and extension tests below can compare exactly.
    const QString path = url.path().toLower();
    if (!path.startsWith(QLatin1String("/storage/")) && !path.startsWith(QLatin1String("/api/")))
        return BrowserLoadPlan::direct;
    // Only what follows the last dot counts: "/api/a.html.gz" gives "gz" and loads directly.
    const QString extension = QFileInfo(path).suffix();
    if (extension != QLatin1String("html") && extension != QLatin1String("htm") && extension != QLatin1String("xhtml"))
        return BrowserLoadPlan::direct;
    return BrowserLoadPlan::serviceHTML;
}

bool fitsInline(const QByteArray& html)
{
    // The address the engine makes of it: its prefix and the percent-encoded bytes.
    static const qsizetype prefix = QByteArrayLiteral("data:text/html;charset=UTF-8,").size();
    qsizetype size = prefix;
    for (const char c : html) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        // An escaped byte takes three characters ("%3C"), so "<p>" adds 3 + 1 + 3 = 7.
        size += plain ? 1 : 3;
        // Stops at the first byte past the limit; a size equal to it still fits.
        if (size > maxInlineAddressBytes)
            return false;
    }
    return true;
}

} // namespace BrowserLoadPlans
