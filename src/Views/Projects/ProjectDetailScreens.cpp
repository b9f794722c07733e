#include "Views/Projects/ProjectDetailScreens.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Projects/ProjectChanges.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/CreateProjectView.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Screens/DetailScreenRegistry.h"

void addProjectDetailScreens(DetailScreenRegistry& registry, ProjectTabViewsOf tabs)
{
    using Kind = DetailScreenRegistry::Kind;
    registry.add({Kind::CreateProject, [](const AgentListViewModel&) { return QStringLiteral("create-project"); },
                  [](const DetailScreenContext& context) -> QWidget* {
                      AgentListViewModel* directory = &context.directory;
                      return new CreateProjectView(*directory, [directory] { directory->setCreatingProject(false); });
                  }});
    // One screen per slug: another project builds a new screen, with nothing of the last one.
    registry.add({Kind::Project,
                  [](const AgentListViewModel& directory) {
                      return QStringLiteral("project:") + directory.selectedProjectSlug().value_or(QString());
                  },
                  [tabs = std::move(tabs)](const DetailScreenContext& context) -> QWidget* {
                      ProjectDetailModel::Environment environment;
                      environment.reads = ProjectReads::of(context.session.auth().api());
                      environment.changes = ProjectChanges::of(context.session.auth().api());
                      environment.edits = ProjectOverviewEdits::of(context.session.auth().api());
                      environment.onUnauthorized = context.signOutLater;
                      environment.sidePanel = &context.sidePanel;
                      return new ProjectDetailView(*context.directory.selectedProjectSlug(), context.directory,
                                                   std::move(environment), tabs ? tabs(context) : ProjectTabViews());
                  }});
}
