// A project's Memory tab inside the project screen, over the stand-in's ceramics webshop:
// the knowledge base with its materials, facts, knowledge notes and tables; the memories
// with both groups of facts, the project docs and the context editors; and the graph.

#include "DirectorySamples.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "App/Shell/ProjectMemoryTabs.h"
#include "ViewModels/Memory/ProjectMemoryPanelModel.h"
#include "App/Shell/ProjectsWiring.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Memory/ProjectMemoryPanel.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectTabRegistry.h"

namespace {

QWidget* memoryTab(ProjectMemoryPanelModel::Tab section)
{
    auto* owner = new QObject;
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    ProjectDetailModel::Services environment;
    environment.reads = projectReads(GalleryStandIn::client());
    ProjectTabRegistry tabs;
    addProjectMemoryTabs(tabs, GalleryStandIn::client());
    auto* view = new ProjectDetailView(QStringLiteral("ceramics-webshop"), directory->navigation(),
                                       std::move(environment), std::move(tabs));
    view->model().setTab(ProjectTab::Memory);
    owner->setParent(view);
    // The panel is made once the screen has loaded; then its section is chosen.
    QObject::connect(
        &view->model(), &ProjectDetailModel::screenChanged, view,
        [view, section] {
            if (auto* panel = view->findChild<ProjectMemoryPanel*>())
                panel->model().setTab(section);
        },
        Qt::QueuedConnection);
    return view;
}

const Gallery::Registration sources{QStringLiteral("project-memory-sources"), {1040, 1500},
                                    [] { return memoryTab(ProjectMemoryPanelModel::Tab::knowledge); }, 900};
const Gallery::Registration memories{QStringLiteral("project-memory-memories"), {1040, 1600},
                                     [] { return memoryTab(ProjectMemoryPanelModel::Tab::memories); }, 900};
const Gallery::Registration graph{QStringLiteral("project-memory-graph"), {1040, 1000},
                                  [] { return memoryTab(ProjectMemoryPanelModel::Tab::graph); }, 900};

} // namespace
