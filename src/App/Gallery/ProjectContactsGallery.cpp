// A project's Contacts and Inbox tabs over the gallery's stand-in: the Berlin pop-up's people
// book (people with every line: the waiting badge, an overdue pulse, dead channels, profiles,
// the outreach summary, origins, assignees) and its other faces side by side (the first load
// on its way, signed out, an empty book, a search that matches nobody); and the pop-up's inbox
// with its inquiries and clients, beside an empty inbox and a refused status change.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/ContactsWiring.h"
#include "Services/Contacts/ProjectContactsService.h"
#include "Services/Contacts/ProjectInboxService.h"
#include "ViewModels/Contacts/ProjectContactsTabModel.h"
#include "ViewModels/Contacts/ProjectInboxTabModel.h"
#include "Views/Contacts/ProjectContactsTab.h"
#include "Views/Contacts/ProjectInboxTab.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Shows a project's contacts and inbox tabs, alone or as captioned faces in a grid. peopleOn and
// inboxOn join a client, a project slug and a model into a tab, and the face follows from what
// they are given: a client that keeps waiting, one for no user, another project or a search. The
// refused status change is the exception, since it needs a loaded inbox and so is triggered by the
// model's signal. Each model is parented to its page and goes with it.
const QString popUp = QStringLiteral("berlin-pop-up");

class Page : public QWidget {
protected:
    // The colour is looked up at each paint for this widget, not stored once.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

// The query is set before the tab is built, so the tab starts with the search in place. The tab is
// returned without a parent and gets one when the caller adds it to a layout; the model belongs to
// owner from the start.
ProjectContactsTab* peopleOn(APIClient& client, const QString& slug, QWidget* owner, const QString& search = {})
{
    auto* model = new ProjectContactsTabModel(slug, projectContactsTabServices(client), owner);
    model->setQuery(search);
    return new ProjectContactsTab(model);
}

ProjectInboxTab* inboxOn(APIClient& client, const QString& slug, QWidget* owner)
{
    return new ProjectInboxTab(new ProjectInboxTabModel(slug, projectInboxTabServices(client), owner));
}

QWidget* captioned(const QString& caption, QWidget* tab, int height)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    // The fixed height and the stretch below work together: in a grid row with tabs of 260 and
    // 400, the shorter one keeps its height and the stretch fills the rest of its cell.
    tab->setFixedHeight(height);
    column->addWidget(tab);
    column->addStretch(1);
    return box;
}

QWidget* people()
{
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(peopleOn(GalleryStandIn::client(), popUp, page));
    return page;
}

QWidget* peopleFaces()
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(20);
    // Keeps the rows together at the top when the page is taller than they need.
    grid->setAlignment(Qt::AlignTop);
    APIClient& maya = GalleryStandIn::client();
    grid->addWidget(captioned(QStringLiteral("Loading"), peopleOn(*GallerySamples::waitingClient(page), popUp, page), 300),
                    0, 0);
    grid->addWidget(captioned(QStringLiteral("Signed out"), peopleOn(GalleryStandIn::clientFor(QString()), popUp, page), 300),
                    0, 1);
    grid->addWidget(captioned(QStringLiteral("An empty book"), peopleOn(maya, QStringLiteral("spring-trade-fair"), page), 300),
                    1, 0);
    // The same client and project as the full people page, so the empty result comes from the
    // search alone.
    grid->addWidget(captioned(QStringLiteral("No match"), peopleOn(maya, popUp, page, QStringLiteral("zzz")), 300), 1, 1);
    return page;
}

QWidget* inbox()
{
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(inboxOn(GalleryStandIn::client(), popUp, page));
    return page;
}

QWidget* inboxFaces()
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(20);
    grid->setAlignment(Qt::AlignTop);
    APIClient& maya = GalleryStandIn::client();
    grid->addWidget(captioned(QStringLiteral("Loading"), inboxOn(*GallerySamples::waitingClient(page), popUp, page), 260),
                    0, 0);
    grid->addWidget(captioned(QStringLiteral("An empty inbox"), inboxOn(maya, QStringLiteral("spring-trade-fair"), page), 400),
                    0, 1);
    // The archived inquiry's status change is refused once the inbox has loaded.
    auto* model = new ProjectInboxTabModel(popUp, projectInboxTabServices(maya), page);
    // Built by hand instead of through inboxOn, because the connection below needs the model
    // itself.
    auto* refused = new ProjectInboxTab(model);
    // The context object of the connection: deleting it disconnects the lambda. As a child of the
    // page it is also cleaned up if the signal never comes.
    auto* once = new QObject(page);
    QObject::connect(model, &ProjectInboxTabModel::inboxChanged, once, [model, once] {
        // Stops at the first archived inquiry, so one pass asks for one change at most.
        for (const ProjectInquiry& inquiry : model->inquiries())
            if (inquiry.status == QLatin1String("archived")) {
                auto changing = model->setStatus(inquiry, QStringLiteral("won"));
                break;
            }
        // Reached even when no inquiry is archived. Deletion is deferred because the lambda now
        // running belongs to a connection that hangs on this object.
        once->deleteLater();
    });
    // Row 1, column 0, one row high and two columns wide, so it lies under both faces above.
    grid->addWidget(captioned(QStringLiteral("A refused status change"), refused, 1340), 1, 0, 1, 2);
    return page;
}

const Gallery::Registration contacts{QStringLiteral("project-contacts"), {900, 1500}, people, 900};
// Two rows of 300 with 20 at the top, between and at the bottom take 660 of the 720, which leaves
// 60 for the two rows of captions and their spacing.
const Gallery::Registration contactsFaces{QStringLiteral("project-contacts-faces"), {1400, 720}, peopleFaces, 900};
const Gallery::Registration inboxTab{QStringLiteral("project-inbox"), {820, 1250}, inbox, 900};
const Gallery::Registration inboxTabFaces{QStringLiteral("project-inbox-faces"), {1100, 1760}, inboxFaces, 1200};

} // namespace
