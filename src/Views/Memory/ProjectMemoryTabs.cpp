/*
 * Registers the Memory tab with a factory that builds the panel and its model, and gives the model
 * a hook for opening tables.
 */
#include "Views/Memory/ProjectMemoryTabs.h"

#include "ViewModels/Memory/ProjectMemoryTableModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectMemoryPanelModel.h"
#include "Views/Memory/ProjectMemoryPanel.h"
#include "Views/Projects/ProjectTabViews.h"

void addProjectMemoryTabs(ProjectTabViews& tabs, APIClient& api)
{
    // Both lambdas keep the address of `api`, so it has to outlive the tabs.
    tabs.add(ProjectTab::Memory, [api = &api](ProjectDetailModel& project) -> QWidget* {
        ProjectMemoryPanelModel::Hooks hooks;
        hooks.openTable = [api](const QString& slug, const ProjectKnowledgeTable& table) {
            return new ProjectMemoryTableModel(ProjectService(*api), slug, table);
        };
        return new ProjectMemoryPanel(new ProjectMemoryPanelModel(project, std::move(hooks)));
    });
}
