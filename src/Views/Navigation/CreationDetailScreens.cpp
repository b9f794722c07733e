/*
 * Registers the entry for the agent creation screen: its key and its factory both read the pending
 * project from the navigation.
 */
#include "Views/Navigation/CreationDetailScreens.h"

#include "Views/Creation/CreateAgentView.h"
#include "Views/Navigation/DetailScreenRegistry.h"

void addCreationDetailScreens(DetailScreenRegistry& registry)
{
    registry.add({DetailScreenRegistry::Kind::CreateAgent,
                  [](const DirectoryNavigation& navigation) {
                      // A project labelled "web" gives "create-agent:web", and no project gives
                      // "create-agent:". The prefix keeps the key from being empty, which would
                      // show no screen.
                      const auto project = navigation.pendingCreateProject();
                      return QStringLiteral("create-agent:") + (project ? project->label : QString());
                  },
                  [](const DetailScreenContext& context) -> QWidget* {
                      // The close callback runs long after this call, so it captures a pointer to
                      // the navigation and not the borrowed `context`. The navigation must outlive
                      // the view.
                      DirectoryNavigation* navigation = &context.navigation;
                      const auto project = navigation->pendingCreateProject();
                      return new CreateAgentView(navigation->createFlow(), context.session,
                                                 project ? std::optional(project->label) : std::nullopt,
                                                 [navigation] { navigation->closeCreateAgent(); });
                  }});
}
