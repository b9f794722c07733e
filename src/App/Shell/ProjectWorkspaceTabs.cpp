#include "App/Shell/ProjectWorkspaceTabs.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectGoalsTabModel.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Net/Http/APIClient.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectSettingsTab.h"
#include "Views/Projects/ProjectTabRegistry.h"

namespace ProjectWorkspaceTabs {

void add(ProjectTabRegistry& tabs, APIClient& api, std::function<void()> openSettings)
{
    tabs.add({ProjectTab::Goals,
              [api = &api, openSettings](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  return std::make_unique<ProjectGoalsTabModel>(project, ProjectGoalsTabModel::Services::on(*api),
                                                                openSettings);
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  auto* goals = static_cast<ProjectGoalsTabModel*>(model);
                  return new ProjectGoalsTab(&goals->goals(), &goals->proposals());
              }});
    tabs.add({ProjectTab::Settings,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  return std::make_unique<ProjectSettingsTabModel>(project, api->baseURL());
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  return new ProjectSettingsTab(static_cast<ProjectSettingsTabModel*>(model));
              }});
}

} // namespace ProjectWorkspaceTabs
