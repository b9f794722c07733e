#include "Views/Projects/ProjectWorkspaceTabs.h"

#include "Models/Projects/ProjectAssigneeOption.h"
#include "ViewModels/Goals/GoalProposalsModel.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/ProjectTabViews.h"

#include <QPointer>

namespace ProjectWorkspaceTabs {

namespace {

// The screen's goals reload, while the screen is there. A decision's reload may be asked for
// after the screen has gone (a start that ends after the owner opened another project), so the
// tab's models hold the screen only through this.
QCoro::Task<void> reloadGoalsOf(QPointer<ProjectDetailModel> screen)
{
    if (screen)
        co_await screen->reloadGoals();
}

std::function<QCoro::Task<void>()> goalsReload(ProjectDetailModel& project)
{
    return [screen = QPointer<ProjectDetailModel>(&project)] { return reloadGoalsOf(screen); };
}

// The goals tab's model over the screen: it follows the screen's goals, counts and archive
// state, and its changes end in the screen's goals reload.
ProjectGoalsModel* goalsModel(ProjectDetailModel& project, APIClient& api, std::function<void()> openSettings)
{
    ProjectGoalsModel::Callbacks callbacks;
    callbacks.onChanged = goalsReload(project);
    callbacks.onOpenOwnerChat = [screen = QPointer<ProjectDetailModel>(&project)](const ProjectGoal& goal) {
        if (screen)
            screen->people().openOwnerChat(goal);
    };
    callbacks.onOpenBilling = std::move(openSettings);
    callbacks.onOpenMetrics = [screen = QPointer<ProjectDetailModel>(&project)] {
        if (screen)
            screen->setTab(ProjectTab::Metrics);
    };
    // The tab's forms keep what the owner left in them with the screen, across tab changes.
    auto* model =
        new ProjectGoalsModel(project.slug(), std::move(callbacks), ProjectGoalService(api), project.goalsDrafts());
    const auto follow = [model, screen = &project] {
        if (model->goals() != screen->goals())
            model->setGoals(screen->goals());
        if (model->summary() != screen->goalsSummary())
            model->setSummary(screen->goalsSummary());
        model->setLoadState(screen->hasLoaded(ProjectDetailModel::Part::goals),
                            screen->loadFailure(ProjectDetailModel::Part::goals));
    };
    follow();
    model->setArchived(project.isArchived());
    model->creation().setOptions(ProjectAssigneeOption::of(project.members()));
    QObject::connect(&project, &ProjectDetailModel::workChanged, model, follow);
    QObject::connect(&project, &ProjectDetailModel::projectChanged, model, [model, screen = &project] {
        model->setArchived(screen->isArchived());
        model->creation().setOptions(ProjectAssigneeOption::of(screen->members()));
    });
    return model;
}

} // namespace

void add(ProjectTabViews& tabs, APIClient& api, std::function<void()> openSettings)
{
    tabs.add(ProjectTab::Goals, [api = &api, openSettings](ProjectDetailModel& project) -> QWidget* {
        // A proposal started or dismissed reloads the goals below it; its wording is the screen's.
        auto* proposals = new GoalProposalsModel(project.slug(), goalsReload(project), GoalProposalService(*api),
                                                 project.goalsDrafts());
        return new ProjectGoalsTab(goalsModel(project, *api, openSettings), proposals);
    });
    tabs.add(ProjectTab::Settings, [](ProjectDetailModel&) -> QWidget* {
        return ProjectSectionCard::withNote(settingsTitle, settingsLaterText);
    });
}

} // namespace ProjectWorkspaceTabs
