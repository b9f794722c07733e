#include "Models/Artifacts/DocumentRouter.h"

#include "Models/Artifacts/DocumentClass.h"

namespace DocumentRouter {

DocumentRoute route(const QString& name, const std::optional<QUrl>& url, const std::optional<QString>& mime)
{
    if (!url)
        return DocumentRoute::defaultApplication;
    switch (DocumentClass::of(name, url, mime)) {
    case DocumentKind::pdf:
        return DocumentRoute::pdfPreview;
    case DocumentKind::markdown:
        return DocumentRoute::markdownPreview;
    case DocumentKind::image:
        return DocumentRoute::imagePreview;
    case DocumentKind::web:
        return DocumentRoute::browser;
    case DocumentKind::other:
        break;
    }
    return DocumentRoute::defaultApplication;
}

} // namespace DocumentRouter
