/*
 * Registers the creation wizard as a detail screen by giving the registry two functions, one that
 * makes a key from the pending project and one that builds the view on the directory's creation
 * flow.
 */
#include "Views/Creation/CreationDetailScreens.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Creation/CreateAgentView.h"
#include "Views/Screens/DetailScreenRegistry.h"

void addCreationDetailScreens(DetailScreenRegistry& registry)
{
    registry.add({DetailScreenRegistry::Kind::CreateAgent,
                  [](const AgentListViewModel& directory) {
                      // A pending project labelled "Site" gives "create-agent:Site"; without one
                      // the key is "create-agent:".
                      const auto project = directory.navigation().pendingCreateProject();
                      return QStringLiteral("create-agent:") + (project ? project->label : QString());
                  },
                  [](const DetailScreenContext& context) -> QWidget* {
                      // The close callback keeps this pointer, not the context, so the directory
                      // must outlive the view.
                      AgentListViewModel* directory = &context.directory;
                      const auto project = directory->navigation().pendingCreateProject();
                      return new CreateAgentView(directory->navigation().createFlow(), context.session,
                                                 project ? std::optional(project->label) : std::nullopt,
                                                 [directory] { directory->navigation().closeCreateAgent(); });
                  }});
}
