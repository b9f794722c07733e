/*
 * Registers a tab whose model is built from the project's slug and archived state, then tied to
 * the project in three ways: a callback that switches tabs, the shared work object and a
 * connection that follows project changes. The widget function only wraps the finished model. The
 * project is held by raw pointer, so it must outlive any use of the callback.
 */
#include "App/Shell/ProjectKnowledgeTabs.h"

#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Market/ProjectKnowledgeTab.h"
#include "Views/Projects/ProjectTabRegistry.h"

void addProjectKnowledgeTabs(ProjectTabRegistry& tabs, APIClient& api)
{
    tabs.add({ProjectTab::Knowledge,
              [api = &api](ProjectDetailModel& project) -> std::unique_ptr<QObject> {
                  // The archived state passed here is only the starting value; the connection
                  // below keeps it current.
                  auto model = std::make_unique<ProjectKnowledgeModel>(project.slug(), project.isArchived(),
                                                                       ProjectKnowledgeService(*api));
                  model->setOpenMaterials([screen = &project] { screen->setTab(ProjectTab::Materials); });
                  model->setWork(&project.work());
                  // The project record may arrive or change while the tab's model is kept.
                  QObject::connect(&project, &ProjectDetailModel::projectChanged, model.get(),
                                   [model = model.get(), screen = &project] { model->setArchived(screen->isArchived()); });
                  // The model is also the connection's context, so the connection ends with it and
                  // the raw pointer inside is not used afterwards. Returning the unique_ptr moves
                  // ownership but leaves the object's address unchanged.
                  return model;
              },
              [](ProjectDetailModel&, QObject* model) -> QWidget* {
                  return new ProjectKnowledgeTab(static_cast<ProjectKnowledgeModel*>(model));
              }});
}
