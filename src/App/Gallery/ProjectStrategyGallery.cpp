// A project's Strategy tab over the gallery's stand-in: the webshop's proposal above the version
// in force with its document, decisions and earlier versions open; and the tab's other faces
// side by side: the first read on its way, signed out, no strategy, a proposal alone, and a
// read refused with the error line.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/StrategyWiring.h"
#include "Services/Strategy/ProjectStrategyService.h"
#include "ViewModels/Strategy/ProjectStrategyModel.h"
#include "Views/Strategy/ProjectStrategyTab.h"
#include "Views/Strategy/StrategyActiveCard.h"
#include "Views/Strategy/StrategyDisclosure.h"
#include "Views/Strategy/StrategyHistoryBlock.h"
#include "Views/Strategy/StrategyProposalCard.h"
#include "Views/Strategy/StrategyTextButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Gives the pages the theme's background, which the plain boxes from captioned() don't paint
// themselves.
class Page : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

// The client and the slug together decide which face appears. The model belongs to `owner` and not
// to the tab, so `owner` has to stay for as long as the tab is shown.
ProjectStrategyTab* tabOn(APIClient& client, const QString& slug, QWidget* owner)
{
    auto* model = new ProjectStrategyModel(slug, projectStrategyServices(client), owner);
    return new ProjectStrategyTab(model);
}

// Opens every fold once the strategy is there.
void openEverything(ProjectStrategyTab* tab, ProjectStrategyModel* model)
{
    // Becomes null by itself when the tab is deleted, which the queued handler checks before it
    // touches any card.
    QPointer<ProjectStrategyTab> shown(tab);
    QObject::connect(
        model, &ProjectStrategyModel::stateChanged, tab,
        [shown] {
            if (!shown)
                return;
            // A strategy may lack a proposal, or a proposal its document, so both are checked. The
            // folds are opened by clicking their own buttons, the way a person would.
            if (StrategyProposalCard* proposal = shown->proposalCard(); proposal && proposal->document())
                proposal->document()->toggle()->click();
            if (StrategyActiveCard* active = shown->activeCard(); active && active->document())
                active->document()->toggle()->click();
            if (StrategyHistoryBlock* history = shown->historyBlock())
                history->header()->click();
        },
        Qt::QueuedConnection);
}

// Makes the model itself and doesn't use tabOn(), because openEverything() needs the model as well
// as the tab.
QWidget* webshop()
{
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* model = new ProjectStrategyModel(QStringLiteral("ceramics-webshop"),
                                           projectStrategyServices(GalleryStandIn::client()), page);
    auto* tab = new ProjectStrategyTab(model);
    openEverything(tab, model);
    column->addWidget(tab);
    return page;
}

QWidget* captioned(const QString& caption, QWidget* tab)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    // One height for every face keeps the rows level. Two rows take 2 × 330, and the margins and
    // the gap between them 3 × 20, together 720 of the window's 780; the other 60 are for the two
    // captions and the 6 pixels under each.
    tab->setFixedHeight(330);
    column->addWidget(tab);
    return box;
}

QWidget* faces()
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(20);
    APIClient& maya = GalleryStandIn::client();
    // The client is made for this page and tied to it. It leaves the read waiting, so the tab
    // stays in its first state.
    grid->addWidget(captioned(QStringLiteral("Reading"), tabOn(*GallerySamples::waitingClient(page), QStringLiteral("ceramics-webshop"), page)), 0, 0);
    grid->addWidget(captioned(QStringLiteral("Signed out"), tabOn(GalleryStandIn::clientFor(QString()), QStringLiteral("ceramics-webshop"), page)), 0, 1);
    grid->addWidget(captioned(QStringLiteral("No strategy"), tabOn(maya, QStringLiteral("spring-trade-fair"), page)), 0, 2);
    // Spans two columns of the second row, so the refused read beside it goes in the third.
    grid->addWidget(captioned(QStringLiteral("A proposal alone"), tabOn(maya, QStringLiteral("wholesale-partners"), page)), 1, 0, 1, 2);
    grid->addWidget(captioned(QStringLiteral("A refused read"), tabOn(maya, QStringLiteral("no-such-project"), page)), 1, 2);
    return page;
}

const Gallery::Registration strategy{QStringLiteral("project-strategy"), {760, 1500}, webshop, 900};
const Gallery::Registration strategyFaces{QStringLiteral("project-strategy-faces"), {1200, 780}, faces, 900};

} // namespace
