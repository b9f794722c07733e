#include "App/Shell/ProjectWorkspaceTabs.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectGoalsTabModel.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectSectionCard.h"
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
    tabs.add({ProjectTab::Settings, {}, [](ProjectDetailModel&, QObject*) -> QWidget* {
                  return ProjectSectionCard::withNote(settingsTitle, settingsLaterText);
              }});
}

} // namespace ProjectWorkspaceTabs
