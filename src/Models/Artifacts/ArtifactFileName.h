#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The file name a save offers for an artifact.
namespace ArtifactFileName {

// What the preview holds, which decides the extension added to a name without one.
enum class Content { none, pdf, markdown, note };

// The artifact's name ("document" when empty) reduced to a safe base name: every "/" and
// "\" becomes "_", control characters are dropped, leading dots, colons (Qt's mark of a
// resource path) and spaces are removed ("document" again when nothing is left). A name
// with an extension is kept as it is; otherwise ".pdf" for a PDF, ".md" for Markdown or a
// note, else the address path's extension when it has one.
QString suggested(const QString& name, Content content, const std::optional<QUrl>& url);

// The safe base name alone, without an extension added.
QString safeBaseName(const QString& name);

} // namespace ArtifactFileName
