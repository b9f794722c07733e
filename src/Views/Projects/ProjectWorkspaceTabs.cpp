#include "Views/Projects/ProjectWorkspaceTabs.h"

#include "Models/Projects/ProjectAssigneeOption.h"
#include "ViewModels/Goals/GoalProposalsModel.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/ProjectTabViews.h"

namespace ProjectWorkspaceTabs {

namespace {

// The goals tab's model over the screen: it follows the screen's goals, counts and archive
// state, and its changes end in the screen's goals reload.
ProjectGoalsModel* goalsModel(ProjectDetailModel& project, APIClient& api, std::function<void()> openSettings)
{
    ProjectGoalsModel::Callbacks callbacks;
    callbacks.onChanged = [screen = &project] { return screen->reloadGoals(); };
    callbacks.onOpenOwnerChat = [screen = &project](const ProjectGoal& goal) { screen->people().openOwnerChat(goal); };
    callbacks.onOpenBilling = std::move(openSettings);
    callbacks.onOpenMetrics = [screen = &project] { screen->setTab(ProjectTab::Metrics); };
    auto* model = new ProjectGoalsModel(project.slug(), std::move(callbacks), ProjectGoalService(api));
    const auto follow = [model, screen = &project] {
        if (model->goals() != screen->goals())
            model->setGoals(screen->goals());
        if (model->summary() != screen->goalsSummary())
            model->setSummary(screen->goalsSummary());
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
        // A proposal started or dismissed reloads the goals below it.
        auto* proposals = new GoalProposalsModel(project.slug(), [screen = &project] { return screen->reloadGoals(); },
                                                 GoalProposalService(*api));
        return new ProjectGoalsTab(goalsModel(project, *api, openSettings), proposals);
    });
    tabs.add(ProjectTab::Settings, [](ProjectDetailModel&) -> QWidget* {
        return ProjectSectionCard::withNote(settingsTitle, settingsLaterText);
    });
}

} // namespace ProjectWorkspaceTabs
