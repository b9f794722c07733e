// A project's Metrics tab over the gallery's stand-in: the webshop on track, with the proposed
// metrics, the pinned KPIs and all others, and one value form open with a draft; and the tab's
// other faces side by side: the first read on its way, a project without metrics, a read
// refused with the error line, and a project off track; the owner's own metric being added; and
// the finance, traffic sources and visitors cards.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "Services/Metrics/ProjectMetricsService.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Metrics/ProjectMetricsTab.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class Page : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

ProjectMetricsModel* modelOn(APIClient& client, const QString& slug, QObject* owner)
{
    return new ProjectMetricsModel(slug, ProjectMetricsService(client), []() -> QCoro::Task<void> { co_return; }, owner);
}

QWidget* webshop()
{
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    ProjectMetricsModel* model = modelOn(GalleryStandIn::client(), QStringLiteral("ceramics-webshop"), page);
    model->toggleValueForm(QStringLiteral("met_cac"));
    model->setDraft(QStringLiteral("met_cac"), QStringLiteral("412,5"));
    column->addWidget(new ProjectMetricsTab(model));
    return page;
}

QWidget* captioned(const QString& caption, QWidget* tab)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    column->addWidget(tab, 1);
    return box;
}

QWidget* faces()
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(24);
    APIClient& maya = GalleryStandIn::client();
    const auto tab = [page](APIClient& client, const QString& slug) {
        return new ProjectMetricsTab(modelOn(client, slug, page));
    };
    grid->addWidget(captioned(QStringLiteral("Reading"), tab(*GallerySamples::waitingClient(page), QStringLiteral("ceramics-webshop"))), 0, 0);
    grid->addWidget(captioned(QStringLiteral("No metrics yet"), tab(maya, QStringLiteral("spring-trade-fair"))), 0, 1);
    grid->addWidget(captioned(QStringLiteral("A refused read"), tab(maya, QStringLiteral("no-such-project"))), 1, 0);
    grid->addWidget(captioned(QStringLiteral("Off track"), tab(maya, QStringLiteral("wholesale-partners"))), 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    return page;
}

// The owner's own metric being added: the form open under the header, filled in.
QWidget* adding()
{
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    ProjectMetricsModel* model = modelOn(GalleryStandIn::client(), QStringLiteral("wholesale-partners"), page);
    model->setAddVisible(true);
    model->setNewLabel(QStringLiteral("Reorders within 60 days"));
    model->setNewUnit(QStringLiteral("percent"));
    model->setNewTarget(QStringLiteral("35,5"));
    column->addWidget(new ProjectMetricsTab(model));
    return page;
}

// The finance, traffic sources and visitors cards of the webshop, the add-site form open and
// filled in.
QWidget* cards()
{
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    ProjectMetricsModel* model = modelOn(GalleryStandIn::client(), QStringLiteral("ceramics-webshop"), page);
    model->setShowTrackerForm(true);
    model->setTrackerName(QStringLiteral("Studio"));
    model->setTrackerOrigin(QStringLiteral("https://studio.example.com"));
    column->addWidget(new ProjectMetricsTab(model));
    return page;
}

const Gallery::Registration metricsCards{QStringLiteral("project-metrics-cards"), {820, 2150}, cards, 900};
const Gallery::Registration metrics{QStringLiteral("project-metrics"), {820, 1480}, webshop, 900};
const Gallery::Registration metricsAdding{QStringLiteral("project-metrics-add"), {820, 900}, adding, 900};
const Gallery::Registration metricsFaces{QStringLiteral("project-metrics-faces"), {1400, 1300}, faces, 900};

} // namespace
