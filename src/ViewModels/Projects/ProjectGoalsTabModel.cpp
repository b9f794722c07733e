/*
 * Joins the screen's model to the two models of its goals tab. Goals, counts, load state, archive
 * state and participants flow from the screen into them through follow and the projectChanged
 * handler; changes made in them flow back as a goals reload on the screen. Their busy states pass
 * through followWork into the screen's work in flight.
 */
#include "ViewModels/Projects/ProjectGoalsTabModel.h"

#include "Models/Agents/ProjectAssigneeOption.h"
#include "ViewModels/Goals/GoalProposalsModel.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"

ProjectGoalsTabModel::ProjectGoalsTabModel(ProjectDetailModel& screen, Services services,
                                           std::function<void()> openSettings, QObject* parent)
    : QObject(parent)
    , m_screen(screen)
{
    ProjectDetailModel* project = &screen;
    const auto reload = [project] { return project->reloadGoals(); };
    ProjectGoalsModel::Callbacks callbacks;
    callbacks.onChanged = reload;
    callbacks.onOpenOwnerChat = [project](const ProjectGoal& goal) { project->people().openOwnerChat(goal); };
    callbacks.onOpenBilling = std::move(openSettings);
    callbacks.onOpenMetrics = [project] { project->setTab(ProjectTab::Metrics); };
    m_goals = new ProjectGoalsModel(screen.slug(), std::move(callbacks), services.goals, this);
    m_goals->setWork(&screen.work());
    // A proposal started or dismissed reloads the goals below it.
    m_proposals = new GoalProposalsModel(screen.slug(), reload, services.proposals, this);

    // The signals connected below report only later changes, so the present state is copied in
    // first.
    follow();
    m_goals->setArchived(screen.isArchived());
    m_goals->creation().setOptions(ProjectAssigneeOption::of(screen.members()));
    connect(project, &ProjectDetailModel::workChanged, this, &ProjectGoalsTabModel::follow);
    connect(project, &ProjectDetailModel::projectChanged, this, [this] {
        m_goals->setArchived(m_screen.isArchived());
        m_goals->creation().setOptions(ProjectAssigneeOption::of(m_screen.members()));
    });
    connect(m_goals, &ProjectGoalsModel::changed, this, &ProjectGoalsTabModel::followWork);
    connect(m_proposals, &GoalProposalsModel::changed, this, &ProjectGoalsTabModel::followWork);
}

// Both models are children, deleted by the QObject base after this class's own members are gone.
// Cutting the connections keeps a late `changed` from reaching followWork then.
ProjectGoalsTabModel::~ProjectGoalsTabModel()
{
    disconnect(m_goals, nullptr, this, nullptr);
    disconnect(m_proposals, nullptr, this, nullptr);
}

void ProjectGoalsTabModel::follow()
{
    // Equal values are not set again, so a workChanged about tasks or usage leaves the goals
    // alone.
    if (m_goals->goals() != m_screen.goals())
        m_goals->setGoals(m_screen.goals());
    if (m_goals->summary() != m_screen.goalsSummary())
        m_goals->setSummary(m_screen.goalsSummary());
    m_goals->setLoadState(m_screen.hasLoaded(ProjectDetailModel::Part::goals),
                          m_screen.loadFailure(ProjectDetailModel::Part::goals));
}

// Each model has its own hold, so one finishing does not release the other's.
void ProjectGoalsTabModel::followWork()
{
    m_screen.work().follow(m_goalsWork, !m_goals->busyId().isEmpty() || m_goals->isSendingNote());
    m_screen.work().follow(m_proposalsWork, m_proposals->isBusy());
}
