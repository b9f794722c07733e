#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// What kind of document a named file or address is, from its MIME type and extension.
enum class DocumentKind { pdf, markdown, image, web, other };

namespace DocumentClass {

// The MIME hint (lower-cased) and the extension (lower-cased) of the address's path, or of
// the name when the path has none, decide, by the first that applies: "pdf" in the hint
// or the extension pdf; "markdown" in the hint, "text/x-markdown", or md, markdown, mdown,
// mkd; an image extension or an "image/" hint; an http(s) address; anything else.
DocumentKind of(const QString& name, const std::optional<QUrl>& url, const std::optional<QString>& mime);

// The text after the last dot of a file name's last path component; empty when none.
QString extension(QStringView fileName);

} // namespace DocumentClass
