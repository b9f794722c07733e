/*
 * Turns a click on a knowledge-base row into an outcome and, for an address, carries it out. The
 * decision reads just the row and the service address; acting on it is a separate step, which
 * ignores a document selection and an empty outcome. Downloads fall back to the same browser
 * notification that web pages use.
 */
#include "ViewModels/Memory/KnowledgeSourceOpening.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Artifacts/DocumentRouter.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Artifacts/QuickLookController.h"
#include "ViewModels/Foundation/AddressOpener.h"

#include <QPointer>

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
    // Strict parsing makes a malformed address invalid instead of having it silently corrected.
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::monostate{};
    // With a base path of "/v1/", "files/a.pdf" becomes "/v1/files/a.pdf"; with "/v1" it becomes
    // "/files/a.pdf". This comes before the openable check because a relative address has no
    // scheme to judge.
    if (url.isRelative())
        url = serviceBase.resolved(url);
    if (!AddressOpener::isOpenable(url))
        return std::monostate{};
    switch (DocumentRouter::route(row.name, url, std::nullopt)) {
    case DocumentRoute::pdf:
    case DocumentRoute::markdown:
    case DocumentRoute::image:
    case DocumentRoute::web:
        return InBrowser{url};
    case DocumentRoute::quickLook:
        return Downloaded{url, row.name};
    case DocumentRoute::external:
        break;
    }
    return External{url};
}

namespace {

void postOpenBrowser(NotificationHub& hub, const QUrl& url)
{
    hub.post(NotificationNames::orvnOpenBrowser, {{NotificationNames::objectKey, url}});
}

// Runs to its end on its own; the hub is asked only while it is there.
QCoro::Task<void> download(Downloaded document, QPointer<NotificationHub> hub, QuickLookController& quickLook,
                           DocumentCache cache)
{
    auto fetching = cache.fetch(document.name, document.url);
    // The global Outcome template, not this namespace's variant of the same name, hence the
    // leading colons.
    const ::Outcome<QString> copy = co_await attempt(std::move(fetching));
    if (copy.cancelled())
        co_return;
    // A preview that returns false counts as a failure too and goes on to the browser.
    if (copy.succeeded() && quickLook.preview(*copy))
        co_return;
    if (hub)
        postOpenBrowser(*hub, document.url);
}

} // namespace

void openAddress(const Outcome& outcome, const Documents& documents, NotificationHub* hub,
                 QuickLookController* quickLook)
{
    NotificationHub& target = hub ? *hub : NotificationHub::shared();
    if (const auto* browser = std::get_if<InBrowser>(&outcome))
        postOpenBrowser(target, browser->url);
    else if (const auto* external = std::get_if<External>(&outcome))
        AddressOpener::open(external->url);
    else if (const auto* document = std::get_if<Downloaded>(&outcome)) {
        // The cache is made on the folder of the very controller that will preview the copy.
        QuickLookController& shown = quickLook ? *quickLook : QuickLookController::shared();
        download(*document, &target, shown, documents(shown.folder()));
    }
}

} // namespace KnowledgeSourceOpening
