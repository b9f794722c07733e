/*
 * Registers the factory of the Materials tab, which makes a new artifact shelf model for each tab
 * widget and moves its ownership into that widget.
 */
#include "Views/Projects/ProjectMaterialsTabs.h"

#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Projects/ProjectArtifactShelfModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Projects/ProjectMaterialsTab.h"
#include "Views/Projects/ProjectTabViews.h"

void addProjectMaterialsTabs(ProjectTabViews& tabs, APIClient& api)
{
    // Only the address of api is kept, so the client must outlive every later call of this
    // factory.
    tabs.add(ProjectTab::Materials, [api = &api](ProjectDetailModel& project) -> QWidget* {
        // An artifact's name opens in the system's browser, not in the side panel.
        auto shelf = std::make_unique<ProjectArtifactShelfModel>(
            project.slug(), *api, [](const QUrl& url) { AddressOpener::open(url); }, project.shelfFilter());
        return new ProjectMaterialsTab(project, std::move(shelf));
    });
}
