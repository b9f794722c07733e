#pragma once

#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

// Where an opened document or link goes: a PDF, Markdown or image preview, the side
// panel's browser, a download shown with the desktop's previewer, or the desktop's default
// application.
enum class DocumentRoute { pdf, markdown, image, web, quickLook, external };

namespace DocumentRouter {

// The extensions of an address that is downloaded and previewed on this computer: office
// documents, text, data and archives.
const QSet<QString>& quickLookExtensions();

// The address's path extension, else the name's (a name that is itself an address, holding
// "://", gives none); lower-cased, empty when there is none.
QString fileExtension(const std::optional<QString>& name, const std::optional<QUrl>& url);

// The first that holds: "pdf" in the MIME type or the extension pdf; "markdown" in the type
// or a Markdown extension; an "image/" type or an image extension; no address, or one that
// is not http(s): external; the address's own extension one of quickLookExtensions(): a
// download previewed here; anything else in the browser. The MIME type is compared
// lower-cased.
DocumentRoute route(const std::optional<QString>& name, const std::optional<QUrl>& url,
                    const std::optional<QString>& mime);

} // namespace DocumentRouter
