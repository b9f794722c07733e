/*
 * Registers the Overview, Tasks and People tabs, each with a function that makes a tab model and
 * one that makes the view. Overview has a model of its own, handed to its view; the other two
 * leave that function empty and work from the project's model.
 */
#include "Views/Projects/ProjectScreenTabs.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectOverviewTabModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "Views/Projects/ProjectOverviewTab.h"
#include "Views/Projects/ProjectPeopleView.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/ProjectTabRegistry.h"
#include "Views/Projects/ProjectTaskBoardView.h"

void addProjectScreenTabs(ProjectTabRegistry& tabs)
{
    tabs.add({ProjectTab::Overview,
              [](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  return std::make_unique<ProjectOverviewTabModel>(project);
              },
              [](ProjectDetailModel& project, QObject* model) -> QWidget* {
                  // The cast relies on the registry passing back the object made by the function
                  // above, so the two types must change together.
                  return new ProjectOverviewTab(project, *static_cast<ProjectOverviewTabModel*>(model));
              }});
    // The view function still takes a model argument but leaves it unused, as no model is made for
    // this tab.
    tabs.add({ProjectTab::Tasks, {}, [](ProjectDetailModel& project, QObject*) -> QWidget* {
                  auto* card = new ProjectSectionCard(ProjectTaskBoardModel::title);
                  card->addContent(new ProjectTaskBoardView(project));
                  return card;
              }});
    tabs.add({ProjectTab::People, {}, [](ProjectDetailModel& project, QObject*) -> QWidget* {
                  auto* card = new ProjectSectionCard(ProjectPeopleModel::title);
                  card->addContent(new ProjectPeopleView(project));
                  return card;
              }});
}
