#include "App/Shell/ProjectContactsTabs.h"

#include "Net/Http/APIClient.h"
#include "ViewModels/Contacts/ProjectContactsTabModel.h"
#include "ViewModels/Contacts/ProjectInboxTabModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Contacts/ProjectContactsTab.h"
#include "Views/Contacts/ProjectInboxTab.h"
#include "Views/Projects/ProjectTabRegistry.h"

void addProjectContactsTabs(ProjectTabRegistry& tabs, APIClient& api)
{
    tabs.add({ProjectTab::Contacts,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  auto model = std::make_unique<ProjectContactsTabModel>(project.slug(), ProjectContactsService(*api));
                  model->setWork(&project.work());
                  // "Import file" asks through importRequested(slug); the import's finish
                  // answers with reload().
                  return model;
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  return new ProjectContactsTab(static_cast<ProjectContactsTabModel*>(model));
              }});
    tabs.add({ProjectTab::Inbox,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  auto model = std::make_unique<ProjectInboxTabModel>(project.slug(), ProjectInboxService(*api));
                  model->setWork(&project.work());
                  return model;
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  return new ProjectInboxTab(static_cast<ProjectInboxTabModel*>(model));
              }});
}
