#include "ViewModels/Memory/KnowledgeSourceOpening.h"

#include "Models/Artifacts/DocumentRouter.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Foundation/AddressOpener.h"

namespace KnowledgeSourceOpening {

Outcome decide(const KBRow& row, const QUrl& serviceBase)
{
    if (row.type != KBRow::RowType::link && row.type != KBRow::RowType::doc) {
        if (std::optional<MemoryDocSelection> selection = MemoryDocSelection::forKbRow(row))
            return *selection;
        return std::monostate{};
    }
    const QString text = row.url.value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::monostate{};
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::monostate{};
    if (url.isRelative())
        url = serviceBase.resolved(url);
    if (!AddressOpener::isOpenable(url))
        return std::monostate{};
    switch (DocumentRouter::route(row.name, url, std::nullopt)) {
    case DocumentRoute::pdfPreview:
    case DocumentRoute::markdownPreview:
    case DocumentRoute::imagePreview:
    case DocumentRoute::browser:
        return InBrowser{url};
    case DocumentRoute::defaultApplication:
        break;
    }
    return External{url};
}

void openAddress(const Outcome& outcome, NotificationHub* hub)
{
    if (const auto* browser = std::get_if<InBrowser>(&outcome))
        (hub ? *hub : NotificationHub::shared()).post(NotificationNames::orvnOpenBrowser, {{NotificationNames::objectKey, browser->url}});
    else if (const auto* external = std::get_if<External>(&outcome))
        AddressOpener::open(external->url);
}

} // namespace KnowledgeSourceOpening
