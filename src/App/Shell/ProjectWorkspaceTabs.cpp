/*
 * Registers four project tabs, each with one function that builds a model for a project and one
 * that builds the widget over it. The Goals and Settings models take the whole project, while
 * Strategy and Metrics take its slug and are then given its work object. Each widget function
 * relies on its partner for the model's real type. The client is captured by address and read each
 * time a model is built, so it must outlive the registered functions.
 */
#include "App/Shell/ProjectWorkspaceTabs.h"

#include "App/Shell/StrategyWiring.h"
#include "App/Shell/MetricsWiring.h"
#include "App/Shell/ProjectsWiring.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectGoalsTabModel.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "ViewModels/Strategy/ProjectStrategyModel.h"
#include "Views/Metrics/ProjectMetricsTab.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectSettingsTab.h"
#include "Views/Projects/ProjectTabRegistry.h"
#include "Views/Strategy/ProjectStrategyTab.h"

namespace ProjectWorkspaceTabs {

void add(ProjectTabRegistry& tabs, APIClient& api, std::function<void()> openSettings)
{
    tabs.add({ProjectTab::Goals,
              [api = &api, openSettings](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  // `openSettings` is captured by value, so it stays usable after `add` returns,
                  // and each Goals model built here is given it in turn.
                  return std::make_unique<ProjectGoalsTabModel>(project, projectGoalsTabServices(*api), openSettings);
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  auto* goals = static_cast<ProjectGoalsTabModel*>(model);
                  // The tab works on two objects reached through the Goals model, the goals and
                  // the proposals, rather than on the model itself. The model must therefore stay
                  // alive as long as the tab.
                  return new ProjectGoalsTab(&goals->goals(), &goals->proposals());
              }});
    tabs.add({ProjectTab::Settings,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  // Services are built afresh for each project's model, so two open projects share
                  // the client but not the service objects.
                  return std::make_unique<ProjectSettingsTabModel>(project, projectSettingsTabServices(*api));
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  return new ProjectSettingsTab(static_cast<ProjectSettingsTabModel*>(model));
              }});
    tabs.add({ProjectTab::Strategy,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  auto model = std::make_unique<ProjectStrategyModel>(project.slug(), projectStrategyServices(*api));
                  // Set before the model is handed over, so the project's work object is in place
                  // by the time a widget uses the model.
                  model->setWork(&project.work());
                  return model;
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  return new ProjectStrategyTab(static_cast<ProjectStrategyModel*>(model));
              }});
    tabs.add({ProjectTab::Metrics,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  // A change of the metrics reads the project's goals again: a goal may be measured by one.
                  ProjectDetailModel* screen = &project;
                  // The callback returns what `reloadGoals` returns, so the model receives that
                  // result too. It holds the project by raw pointer, which must stay valid as long
                  // as the model can call it.
                  auto model = std::make_unique<ProjectMetricsModel>(project.slug(), projectMetricsServices(*api),
                                                                     [screen] { return screen->reloadGoals(); });
                  model->setWork(&project.work());
                  return model;
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  return new ProjectMetricsTab(static_cast<ProjectMetricsModel*>(model));
              }});
}

} // namespace ProjectWorkspaceTabs
