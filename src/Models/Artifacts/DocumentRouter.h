#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where a named document opens: PDF, Markdown and image previews in the application's own
// preview, other http(s) addresses in the in-app browser, anything else with the system's
// default application (which takes only http(s) addresses).
enum class DocumentRoute { pdfPreview, markdownPreview, imagePreview, browser, defaultApplication };

namespace DocumentRouter {
DocumentRoute route(const QString& name, const std::optional<QUrl>& url, const std::optional<QString>& mime);
} // namespace DocumentRouter
