#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Sorts any file or artifact into one of seven type keys ("site", "pdf", "sheet",
// "document", "image", "video", "file") from its declared kind, its name or address and
// its MIME type, names each key, and puts keys into display order. Pure functions; none
// of them fails.
namespace ArtifactTypeFilter {

// The lower-case extension of a name or address: after the query and fragment are cut,
// of its last "/" or "\" segment, percent-decoded when that reads; empty when there is no
// dot, nothing after it, or more than 12 characters or anything but ASCII letters and
// digits.
QString ext(const QString& nameOrAddress);

// The key, by the first rule that holds: site, sheet, pdf, image, video, document, file.
// The name's extension shadows the address's.
QString key(const std::optional<QString>& kind, const std::optional<QString>& name,
            const std::optional<QString>& url, const std::optional<QString>& mime);

// "Site", "PDF", "Sheet", "Document", "Image", "Video"; "File" for anything else.
QString label(const QString& key);

// The distinct known keys among `keys`, in display order: site, pdf, sheet, document,
// image, video, file.
QStringList present(const QStringList& keys);

} // namespace ArtifactTypeFilter
