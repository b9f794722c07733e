// The "Site domains" settings page: before the first reply, an account without domains, signed
// out, and the seeded domains with one record list open; the connect sheet empty, filled and
// refused, and the attach sheet for a validated domain, empty and refused.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/DomainsWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Domains/SiteDomainsModel.h"
#include "Views/Domains/AttachHostnameSheet.h"
#include "Views/Domains/ConnectDomainSheet.h"
#include "Views/Domains/SiteDomainsPanel.h"
#include "Views/Domains/SiteDomainsSettingsView.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The size for pages without an open record list; the seeded list registers a taller one of its
// own.
constexpr QSize pageSize{880, 760};

// Builds the page on the given client. A non-empty open names the domain whose records should be
// unfolded once the list has arrived.
SiteDomainsSettingsView* page(APIClient& client, const QString& open = {})
{
    auto* model = new SiteDomainsModel(siteDomainsServices(client));
    auto* view = new SiteDomainsSettingsView(model);
    // The domains arrive later, so the record list can only be opened from changed(). The view is
    // the connection's context, which ends it when the view is deleted.
    if (!open.isEmpty())
        QObject::connect(model, &SiteDomainsModel::changed, view, [model, open] {
            // Skips signals sent during loading or with no domains yet. The isExpanded() test
            // keeps later signals from toggling the list shut again: for sd-2, the first signal
            // with domains opens it and the following ones do nothing.
            if (!model->isLoading() && !model->isExpanded(open) && !model->domains().isEmpty())
                model->toggleExpanded(open);
        });
    return view;
}

// Stands in for the service in every sheet here. It answers false without suspending, but the
// answer only shows in sheets whose button is pressed, which is what failedOnce() does.
QCoro::Task<bool> refused()
{
    co_return false;
}

// Only these three fields are set; the rest keep their defaults.
SiteDomain validated()
{
    SiteDomain domain;
    domain.id = QStringLiteral("sd-1");
    domain.domain = QStringLiteral("lindqvist-ceramics.com");
    domain.isValidated = true;
    return domain;
}

// The second site's name is only spaces, so the picker is also shown with a site whose name has
// nothing to display.
QList<OwnerSite> sites()
{
    return {OwnerSite{QStringLiteral("site-1"), QStringLiteral("Lindqvist Ceramics"), {}, {}, {}},
            OwnerSite{QStringLiteral("site-2"), QStringLiteral("  "), QStringLiteral("spring-fair"), {}, {}}};
}

// A sheet whose one attempt is refused, shown with its error line.
template <class Sheet>
Sheet* failedOnce(Sheet* sheet)
{
    // Waits for the event loop, so the click comes after the builder has returned the sheet.
    // click() does nothing on a disabled button, so callers fill in the sheet before passing it
    // on. With the sheet as context, the timer is dropped if the sheet is deleted first.
    QTimer::singleShot(0, sheet, [sheet] { sheet->primaryButton()->click(); });
    return sheet;
}

const bool registered = [] {
    // The registrations are temporaries; their constructors do the work while this constant is
    // initialised.
    Gallery::Registration(QStringLiteral("domains-loading"), pageSize,
                          [] {
                              // The client must exist before the view that uses it, so its owner
                              // starts without a parent and is hung under the view afterwards.
                              auto* owner = new QObject;
                              SiteDomainsSettingsView* view = page(*GallerySamples::waitingClient(owner));
                              owner->setParent(view);
                              return view;
                          });
    Gallery::Registration(QStringLiteral("domains-empty"), pageSize,
                          [] { return page(GalleryStandIn::clientFor(QStringLiteral("jonas.berg@example.com"))); }, 600);
    Gallery::Registration(QStringLiteral("domains-signed-out"), pageSize,
                          [] { return page(GalleryStandIn::clientFor(QString())); }, 600);
    Gallery::Registration(QStringLiteral("domains-list"), {880, 1100},
                          [] { return page(GalleryStandIn::client(), QStringLiteral("sd-2")); }, 800);
    Gallery::Registration(QStringLiteral("domains-connect-sheet"), ConnectDomainSheet::sheetSize,
                          [] { return new ConnectDomainSheet([](QString, QString) { return refused(); }); });
    Gallery::Registration(QStringLiteral("domains-connect-sheet-filled"), ConnectDomainSheet::sheetSize, [] {
        auto* sheet = new ConnectDomainSheet([](QString, QString) { return refused(); });
        sheet->domainField()->setText(QStringLiteral("shop.example.com"));
        // Indexes count from zero, so this picks the third choice.
        sheet->coverage()->setCurrentIndex(2);
        return sheet;
    });
    Gallery::Registration(QStringLiteral("domains-connect-sheet-failed"), ConnectDomainSheet::sheetSize, [] {
        auto* sheet = new ConnectDomainSheet([](QString, QString) { return refused(); });
        sheet->domainField()->setText(QStringLiteral("maya-studio.se"));
        return failedOnce(sheet);
    });
    Gallery::Registration(QStringLiteral("domains-attach-sheet"), AttachHostnameSheet::sheetSize, [] {
        return new AttachHostnameSheet(validated(), sites(), [](QString, QString) { return refused(); });
    });
    // Passes an empty site list, the case in which the sheet has nothing to offer for attaching.
    Gallery::Registration(QStringLiteral("domains-attach-sheet-no-sites"), AttachHostnameSheet::sheetSize, [] {
        return new AttachHostnameSheet(validated(), {}, [](QString, QString) { return refused(); });
    });
    Gallery::Registration(QStringLiteral("domains-attach-sheet-failed"), AttachHostnameSheet::sheetSize, [] {
        auto* sheet = new AttachHostnameSheet(validated(), sites(), [](QString, QString) { return refused(); });
        // Moves the picker to its second entry before the click is queued, so the refusal appears
        // beside a changed choice.
        sheet->sitePicker()->setCurrentIndex(1);
        return failedOnce(sheet);
    });
    return true;
}();

} // namespace
