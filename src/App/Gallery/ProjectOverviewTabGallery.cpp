// A project's Overview tab from the stand-in: a busy project (the ceramics webshop: its brief,
// health near the ceiling, who is busy, two things that wait for the owner, goals and tasks,
// the feed), the same project whose goals, tasks and materials could not be read, and an
// empty one (pottery classes: nothing but the editor's empty states); and
// the health card in every state it can show, one card per state.

#include "DirectorySamples.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "App/Shell/ProjectsWiring.h"
#include "Core/Foundation/APIError.h"
#include "Models/Goals/ProjectGoalsResponse.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Projects/ProjectHealthModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectHealthCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

template <class T>
QCoro::Task<T> refused(QString, CancellationToken)
{
    throw APIError::transport(APIClient::tooLargeText);
    co_return T();
}

// `listsFail`: the goals, tasks and materials could not be read (replies over the cap).
QWidget* overview(const QString& slug, bool listsFail = false)
{
    ShellPreferences::sidebarCollapsed().set(false);
    auto* owner = new QObject;
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    ProjectDetailModel::Services environment;
    environment.reads = projectReads(GalleryStandIn::client());
    if (listsFail) {
        environment.reads.files = &refused<QList<ProjectFile>>;
        environment.reads.tasks = &refused<QList<ProjectTask>>;
        environment.reads.goals = &refused<ProjectGoalsResponse>;
    }
    environment.edits = projectOverviewEdits(GalleryStandIn::client());
    auto* view = new ProjectDetailView(slug, directory->navigation(), std::move(environment));
    owner->setParent(view);
    return view;
}

QCoro::Task<ProjectHealth> answered(ProjectHealth health)
{
    co_return health;
}

class Page : public QWidget {
public:
    Page()
    {
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(28, 24, 28, 24);
        m_column->setSpacing(8);
    }
    void add(const QString& caption, const ProjectHealth& health)
    {
        m_column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
        auto* model = new ProjectHealthModel(QStringLiteral("gallery"),
                                             [health](QString, CancellationToken) { return answered(health); }, this);
        auto* card = new ProjectHealthCard(*model);
        m_column->addWidget(card);
        m_column->addSpacing(6);
        card->cameOnScreen();
    }
    void finish() { m_column->addStretch(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }

private:
    QVBoxLayout* m_column;
};

ProjectHealth health(std::optional<ProjectHealth::Spend> spend, qint64 stuck = 0, QString result = {})
{
    ProjectHealth h;
    h.goals = ProjectHealth::Goals{3, 1};
    h.tasks = ProjectHealth::Tasks{5, stuck};
    h.spend = spend;
    if (!result.isEmpty())
        h.lastResult = ProjectHealth::LastResult{QStringLiteral("task_1"), result, std::nullopt};
    return h;
}

ProjectHealth::Spend spend(double spent, double budget, bool warn, bool exceeded, bool blocked)
{
    ProjectHealth::Spend s;
    s.spentUsd = spent;
    s.budgetUsd = budget;
    s.warn = warn;
    s.exceeded = exceeded;
    s.blocked = blocked;
    return s;
}

QWidget* healthStates()
{
    auto* page = new Page;
    page->add(QStringLiteral("No ceiling set, a short result"),
              health(spend(12.5, 0, false, false, false), 0, QStringLiteral("Booked stand C:14 at Formex for May.")));
    page->add(QStringLiteral("Near the ceiling, two stuck tasks"), health(spend(40, 50, true, false, false), 2));
    page->add(QStringLiteral("Over the ceiling"), health(spend(61, 50, true, true, false)));
    page->add(QStringLiteral("Work paused on money"), health(spend(75, 50, true, true, true), 1,
                                                             QStringLiteral("Reconciled 64 payments against the March payout report. Two refunds are still missing "
                                                                            "from the export; the shop's payment provider was asked for a corrected file, and the "
                                                                            "totals will be rechecked when it arrives. Nothing else differs. The VAT summary "
                                                                            "for Sweden and Germany is attached as a sheet, with the two missing refunds marked.")));
    ProjectHealth bare;
    bare.tasks = ProjectHealth::Tasks{0, 0};
    page->add(QStringLiteral("Only tasks, nothing else sent"), bare);
    page->finish();
    return page;
}

const Gallery::Registration busy{QStringLiteral("project-overview-tab-busy"), {1280, 2000},
                                 [] { return overview(QStringLiteral("ceramics-webshop")); }, 1000};

// The webshop whose goals, tasks and materials could not be read: their counts read "—" and
// their cards say why, with Retry, instead of an empty state.
const Gallery::Registration listsFailed{QStringLiteral("project-overview-tab-lists-failed"), {1280, 2000},
                                        [] { return overview(QStringLiteral("ceramics-webshop"), true); }, 1000};

const Gallery::Registration empty{QStringLiteral("project-overview-tab-empty"), {1280, 1300},
                                  [] { return overview(QStringLiteral("pottery-classes")); }, 1000};

const Gallery::Registration states{QStringLiteral("project-health-states"), {720, 820}, [] { return healthStates(); }};

} // namespace
