/*
 * Registers two project tabs, each as a pair of functions: the first builds the tab's model for a
 * project, the second builds the widget over that model. The model passes between them as a plain
 * QObject, so each widget function casts it back to the type its partner made. The client is
 * captured by address and used when a tab is built or an import starts, so it must outlive the
 * registered functions.
 */
#include "App/Shell/ProjectContactsTabs.h"

#include "App/Shell/ContactsWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Contacts/ContactImportModel.h"
#include "ViewModels/Contacts/ProjectContactsTabModel.h"
#include "ViewModels/Contacts/ProjectInboxTabModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Contacts/ContactImportSheet.h"
#include "Views/Contacts/ProjectContactsTab.h"
#include "Views/Contacts/ProjectInboxTab.h"
#include "Views/Projects/ProjectTabRegistry.h"

void addProjectContactsTabs(ProjectTabRegistry& tabs, APIClient& api)
{
    tabs.add({ProjectTab::Contacts,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  auto model =
                      std::make_unique<ProjectContactsTabModel>(project.slug(), projectContactsTabServices(*api));
                  // Passes the project's own work object by address, as the Inbox model below
                  // does, so both tabs report to the same one.
                  model->setWork(&project.work());
                  return model;
              },
              [api = &api](ProjectDetailModel&, QObject* model) -> QWidget* {
                  // The cast is unchecked: it holds only because the function above makes this
                  // very type for the Contacts tab. Change both together.
                  auto* people = static_cast<ProjectContactsTabModel*>(model);
                  auto* tab = new ProjectContactsTab(people);
                  // "Import file" opens the import sheet for the project over the main window;
                  // its model outlives the tab, and its finish reads the book again.
                  QObject::connect(
                      people, &ProjectContactsTabModel::importRequested, tab, [api, tab, people](const QString& slug) {
                          // The tab is the connection's context, so this runs only while the tab
                          // exists and the captured `tab` is still valid. The slug comes with the
                          // signal, not from the project.
                          ContactImportSheet::open(ContactImportModel::make(ContactImportTarget::project(slug),
                                                                            contactImportServices(*api),
                                                                            ContactImportModel::reloading(people)),
                                                   tab);
                      });
                  return tab;
              }});
    tabs.add({ProjectTab::Inbox,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  auto model = std::make_unique<ProjectInboxTabModel>(project.slug(), projectInboxTabServices(*api));
                  model->setWork(&project.work());
                  return model;
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  return new ProjectInboxTab(static_cast<ProjectInboxTabModel*>(model));
              }});
}
