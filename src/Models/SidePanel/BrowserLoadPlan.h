#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// How the side panel's browser loads an address. Most addresses the web view loads itself;
// an HTML document that the service stores or serves under its own host ("/storage/…" or
// "/api/…" ending in .html, .htm or .xhtml) is fetched by the app and shown as HTML, in a
// page of its own that shares nothing with the browser's pages (see BrowserModel).
enum class BrowserLoadPlan { direct, serviceHTML };

namespace BrowserLoadPlans {

// The plan for `url` when the service lives on `apiHost` (the host of its base address).
// Hosts compare without case; so do the path's prefix and its extension. The query and the
// fragment play no part. Without a service host, every address loads directly.
BrowserLoadPlan of(const QUrl& url, const std::optional<QString>& apiHost);

// The web engine shows HTML given as text through a "data:" address of its own, percent-
// encoded, and shows nothing at all past 2 MiB of address: whether `html` fits.
inline constexpr qsizetype maxInlineAddressBytes = qsizetype(2) * 1024 * 1024;
bool fitsInline(const QByteArray& html);

} // namespace BrowserLoadPlans
