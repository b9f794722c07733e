// A project's Metrics tab over the gallery's stand-in: the webshop on track, with the proposed
// metrics, the pinned KPIs and all others, and one value form open with a draft; and the tab's
// other faces side by side: the first read on its way, a project without metrics, a read
// refused with the error line, and a project off track; the owner's own metric being added; and
// the finance, traffic sources and visitors cards, with each of their faces side by side.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/MetricsWiring.h"
#include "Services/Metrics/ProjectMetricsService.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Metrics/ProjectFinanceCard.h"
#include "Views/Metrics/ProjectMetricsTab.h"
#include "Views/Metrics/ProjectTrackerCard.h"
#include "Views/Metrics/ProjectTrafficBreakdownCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace {

class Page : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

ProjectMetricsModel* modelOn(APIClient& client, const QString& slug, QObject* owner)
{
    return new ProjectMetricsModel(
        slug, projectMetricsServices(client), []() -> QCoro::Task<void> { co_return; }, owner);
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

// One card of the tab on its own over its project's document: made once the first read has
// come and again whenever the document changes, following the model's state in between;
// `then` runs once, after the first read.
class CardStage : public QWidget {
public:
    using Make = std::function<QWidget*(ProjectMetricsModel*)>;
    using Then = std::function<void(ProjectMetricsModel&)>;

    CardStage(ProjectMetricsModel* model, Make make, Then then = {}) : m_model(model), m_make(std::move(make))
    {
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->addStretch(1);
        connect(model, &ProjectMetricsModel::documentChanged, this, &CardStage::remake);
        connect(model, &ProjectMetricsModel::stateChanged, this, [this, then] {
            if (m_model->loading())
                return;
            if (!m_card)
                remake();
            if (then && !m_thenRan) {
                m_thenRan = true;
                then(*m_model);
            }
            if (auto* finance = qobject_cast<ProjectFinanceCard*>(m_card))
                finance->sync();
            if (auto* tracker = qobject_cast<ProjectTrackerCard*>(m_card))
                tracker->sync();
        });
        model->appear();
    }

private:
    void remake()
    {
        delete m_card;
        m_card = m_make(m_model);
        m_column->insertWidget(0, m_card);
    }

    ProjectMetricsModel* m_model;
    Make m_make;
    QVBoxLayout* m_column;
    QPointer<QWidget> m_card;
    bool m_thenRan = false;
};

QWidget* financeCard(ProjectMetricsModel* model)
{
    return new ProjectFinanceCard(model);
}

QWidget* trackerCard(ProjectMetricsModel* model)
{
    return new ProjectTrackerCard(model);
}

QWidget* breakdownCard(ProjectMetricsModel* model)
{
    return new ProjectTrafficBreakdownCard(model->view().breakdowns.value_or(ProjectTrafficBreakdowns()));
}

// A page of captioned cards, two to a row.
QWidget* cardGrid(const QList<std::pair<QString, std::function<QWidget*(QWidget*)>>>& cells)
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(20);
    for (qsizetype i = 0; i < cells.size(); ++i)
        grid->addWidget(captioned(cells.at(i).first, cells.at(i).second(page)), int(i / 2), int(i % 2));
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

std::function<QWidget*(QWidget*)> stage(const QString& slug, CardStage::Make make, CardStage::Then then = {})
{
    return [slug, make, then](QWidget* page) {
        return new CardStage(modelOn(GalleryStandIn::client(), slug, page), make, then);
    };
}

const QString webshopSlug = QStringLiteral("ceramics-webshop");

// The finance card: the webshop's months under its connected account, a project with nothing
// recorded and no account, an account that no longer reads, and a sync on its way.
QWidget* financeFaces()
{
    GalleryStandIn::hold("POST", "/api/v2/projects/ceramics-webshop/metrics/revenue-source/sync");
    return cardGrid({
        {QStringLiteral("Months"), stage(webshopSlug, financeCard)},
        {QStringLiteral("Nothing recorded"), stage(QStringLiteral("spring-trade-fair"), financeCard)},
        {QStringLiteral("An account that no longer reads"), stage(QStringLiteral("wholesale-partners"), financeCard)},
        {QStringLiteral("Syncing"), stage(webshopSlug, financeCard, [](ProjectMetricsModel& model) {
             auto syncing = model.syncRevenue();
         })},
    });
}

// Traffic sources: the webshop's sites, a project counting none, the add-site form filled in,
// and an add on its way.
QWidget* sourceFaces()
{
    GalleryStandIn::hold("PUT", "/api/v2/projects/wholesale-partners/metrics/tracker");
    const auto typed = [](const QString& name, const QString& origin, bool add) {
        return [name, origin, add](ProjectMetricsModel& model) {
            model.setShowTrackerForm(true);
            model.setTrackerName(name);
            model.setTrackerOrigin(origin);
            if (add)
                auto adding = model.addTrackingSite();
        };
    };
    return cardGrid({
        {QStringLiteral("Sites"), stage(webshopSlug, trackerCard)},
        {QStringLiteral("No site yet"), stage(QStringLiteral("spring-trade-fair"), trackerCard)},
        {QStringLiteral("Adding a site"),
         stage(webshopSlug, trackerCard, typed(QStringLiteral("Studio"), QStringLiteral("https://studio.example.com"), false))},
        {QStringLiteral("Adding"), stage(QStringLiteral("wholesale-partners"), trackerCard,
                                         typed(QStringLiteral("Partner portal"),
                                               QStringLiteral("https://partners.example.com"), true))},
    });
}

// Campaigns that brought no lead or order: no outcome lines and no note.
ProjectTrafficBreakdowns withoutOutcomes()
{
    return ProjectTrafficBreakdowns::fromJson(QJsonObject{
        {"top_campaigns",
         QJsonArray{QJsonObject{{"source", "instagram"}, {"campaign", "autumn-fair"}, {"pageviews", 412}, {"share", 22.5}},
                    QJsonObject{{"label", "Partner newsletter"}, {"pageviews", 96}, {"share", 5}},
                    QJsonObject{{"pageviews", 31}}}},
        {"top_referrers", QJsonArray{QJsonObject{{"host", "linkedin.com"}, {"pageviews", 220}, {"share", 12}}}},
        {"top_countries", QJsonArray{QJsonObject{{"country_code", "DE"}, {"visitors", 301}, {"share", 48}},
                                     QJsonObject{{"country_code", "NL"}, {"visitors", 122}, {"share", 19.5}}}}});
}

// Where visitors came from: the webshop's campaigns with their leads and orders, and another
// project's without any.
QWidget* visitorFaces()
{
    return cardGrid({
        {QStringLiteral("With leads and orders"), stage(webshopSlug, breakdownCard)},
        {QStringLiteral("Without"),
         [](QWidget*) {
             auto* box = new QWidget;
             auto* column = new QVBoxLayout(box);
             column->setContentsMargins(0, 0, 0, 0);
             column->addWidget(new ProjectTrafficBreakdownCard(withoutOutcomes()));
             column->addStretch(1);
             return box;
         }},
    });
}

const Gallery::Registration metricsFinance{QStringLiteral("project-metrics-finance"), {1400, 860}, financeFaces, 900};
const Gallery::Registration metricsSources{QStringLiteral("project-metrics-sources"), {1400, 720}, sourceFaces, 900};
const Gallery::Registration metricsVisitors{QStringLiteral("project-metrics-visitors"), {1400, 700}, visitorFaces, 900};
const Gallery::Registration metricsCards{QStringLiteral("project-metrics-cards"), {820, 2480}, cards, 900};
const Gallery::Registration metrics{QStringLiteral("project-metrics"), {820, 1480}, webshop, 900};
const Gallery::Registration metricsAdding{QStringLiteral("project-metrics-add"), {820, 900}, adding, 900};
const Gallery::Registration metricsFaces{QStringLiteral("project-metrics-faces"), {1400, 1300}, faces, 900};

} // namespace
