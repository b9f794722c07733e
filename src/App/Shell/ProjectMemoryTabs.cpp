/*
 * Registers a tab whose panel model works on the project's memory through an adapter, and opens
 * knowledge tables through a hook. The client is needed only by that hook, which may run long
 * after the tab is built, so the client must still exist then.
 */
#include "App/Shell/ProjectMemoryTabs.h"

#include "ViewModels/Memory/ProjectMemoryPanelModel.h"
#include "ViewModels/Memory/ProjectMemoryTableModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectScreenMemory.h"
#include "Views/Memory/ProjectMemoryPanel.h"
#include "Views/Projects/ProjectTabRegistry.h"

void addProjectMemoryTabs(ProjectTabRegistry& tabs, APIClient& api)
{
    tabs.add({ProjectTab::Memory,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  ProjectMemoryPanelModel::Hooks hooks;
                  // Each call makes a new table model with a service of its own. It is returned as
                  // a raw pointer and nothing here keeps it, so its lifetime is up to the caller.
                  hooks.openTable = [api](const QString& slug, const ProjectKnowledgeTable& table) {
                      return new ProjectMemoryTableModel({ProjectMemoryService(*api)}, slug, table);
                  };
                  // The hooks are moved into the model, so they must be complete before this line.
                  return std::make_unique<ProjectMemoryPanelModel>(ProjectScreenMemory::forScreen(project),
                                                                   std::move(hooks));
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  return new ProjectMemoryPanel(static_cast<ProjectMemoryPanelModel*>(model));
              }});
}
