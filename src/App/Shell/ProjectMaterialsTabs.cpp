/*
 * Registers a tab whose model covers the artifact shelf alone, built from the project's slug, a
 * service on the client and a function that opens links. The widget function joins that model with
 * the project itself.
 */
#include "App/Shell/ProjectMaterialsTabs.h"

#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Projects/ProjectArtifactShelfModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Projects/ProjectMaterialsTab.h"
#include "Views/Projects/ProjectTabRegistry.h"

void addProjectMaterialsTabs(ProjectTabRegistry& tabs, APIClient& api)
{
    tabs.add({ProjectTab::Materials,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  // An artifact's name opens in the system's browser, not in the side panel.
                  return std::make_unique<ProjectArtifactShelfModel>(
                      project.slug(), ProjectArtifactService(*api), [](const QUrl& url) { AddressOpener::open(url); });
              },
              [](ProjectDetailModel& project, QObject* model) -> QWidget* {
                  // This widget takes the project as well as the shelf model, both by reference,
                  // so both must outlive it.
                  return new ProjectMaterialsTab(project, *static_cast<ProjectArtifactShelfModel*>(model));
              }});
}
