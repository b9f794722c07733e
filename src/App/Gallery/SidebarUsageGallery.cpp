// The sidebar's monthly usage card in its three faces on the sidebar column: the stand-in's
// figures for Maya, the first read still on its way, and Jonas's plan without usage; and the
// site forms card of the stand-in's ceramics webshop, one form collecting and one switched off.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/ProjectsWiring.h"
#include "App/Shell/SettingsWiring.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Projects/SiteCollectionsModel.h"
#include "ViewModels/Settings/SidebarUsageModel.h"
#include "Views/Projects/SiteCollectionsCard.h"
#include "Views/Settings/SidebarUsageView.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// A column in the sidebar's colour, as the main window's sidebar draws it.
class SidebarColumn : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::sidebar.on(this));
        painter.fillRect(QRectF(width() - 1, 0, 1, height()), Theme::border.on(this));
    }
};

// The project screen's page behind the site forms card.
class Page : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

SidebarUsageView* card(APIClient& client)
{
    auto* view = new SidebarUsageView(std::make_unique<SidebarUsageModel>(sidebarUsageServices(client)));
    auto refreshing = view->model().refresh();
    return view;
}

QWidget* faces()
{
    auto* column = new SidebarColumn;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 1, 0);
    stack->setSpacing(0);
    stack->addWidget(card(GalleryStandIn::client()));
    stack->addWidget(card(*GallerySamples::waitingClient(column)));
    stack->addWidget(card(GalleryStandIn::clientFor(QStringLiteral("jonas.berg@example.com"))));
    stack->addStretch(1);
    return column;
}

QWidget* siteForms()
{
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new SiteCollectionsCard(std::make_unique<SiteCollectionsModel>(
        QStringLiteral("ceramics-webshop"), projectReads(GalleryStandIn::client()).siteCollections)));
    column->addStretch(1);
    return page;
}

const Gallery::Registration usage{QStringLiteral("sidebar-usage"), {280, 300}, faces, 600};
const Gallery::Registration forms{QStringLiteral("project-site-forms"), {620, 300}, siteForms, 600};

} // namespace
