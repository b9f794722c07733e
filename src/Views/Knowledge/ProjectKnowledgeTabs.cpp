#include "Views/Knowledge/ProjectKnowledgeTabs.h"

#include "ViewModels/Knowledge/ProjectKnowledgeModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Knowledge/ProjectKnowledgeTab.h"
#include "Views/Projects/ProjectTabViews.h"

void addProjectKnowledgeTabs(ProjectTabViews& tabs, APIClient& api)
{
    tabs.add(ProjectTab::Knowledge, [api = &api](ProjectDetailModel& project) -> QWidget* {
        auto* model = new ProjectKnowledgeModel(project.slug(), project.isArchived(), ProjectKnowledgeService(*api));
        model->setOpenMaterials([screen = &project] { screen->setTab(ProjectTab::Materials); });
        auto* tab = new ProjectKnowledgeTab(model);
        // The project record may arrive or change while the tab shows.
        QObject::connect(&project, &ProjectDetailModel::projectChanged, model,
                         [model, screen = &project] { model->setArchived(screen->isArchived()); });
        return tab;
    });
}
