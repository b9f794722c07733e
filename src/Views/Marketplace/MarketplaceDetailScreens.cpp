/*
 * Adds the marketplace to the registry as a pair of functions: one turns the pending hire into a
 * string, the other builds the view. Both read the same navigation state, and the view's close
 * callback clears it again. The environment function and the pill factory are captured by value,
 * so they remain usable after this call returns.
 */
#include "Views/Marketplace/MarketplaceDetailScreens.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Marketplace/MarketplaceView.h"
#include "Views/Screens/DetailScreenRegistry.h"

#include <QPointer>

void addMarketplaceDetailScreens(DetailScreenRegistry& registry,
                                 std::function<MarketplaceEnvironment(const DetailScreenContext&)> environment,
                                 MarketplaceView::MakeUpdatePill makeUpdatePill)
{
    registry.add({DetailScreenRegistry::Kind::Marketplace,
                  [](const AgentListViewModel& directory) {
                      const auto team = directory.navigation().pendingHireTeam();
                      const auto project = directory.navigation().pendingHireProject();
                      // The second colon keeps team and project apart: team "core" alone gives
                      // "marketplace:core:", project "core" alone gives "marketplace::core".
                      return QStringLiteral("marketplace:") + (team ? team->slug : QString()) + QLatin1Char(':') +
                             (project ? project->slug : QString());
                  },
                  [environment, makeUpdatePill](const DetailScreenContext& context) -> QWidget* {
                      // A hire may end after the window that started it: the close only writes the
                      // directory, while it lasts.
                      QPointer<AgentListViewModel> directory = &context.directory;
                      return new MarketplaceView(
                          environment(context),
                          [directory] {
                              if (!directory)
                                  return;
                              // The pending values go together with the flag; a leftover team or
                              // project would be handed to the next view built above.
                              directory->navigation().setShowingMarketplace(false);
                              directory->navigation().setPendingHireTeam(std::nullopt);
                              directory->navigation().setPendingHireProject(std::nullopt);
                              directory->navigation().setPendingCreateProject(std::nullopt);
                          },
                          context.directory.navigation().pendingHireTeam(),
                          context.directory.navigation().pendingHireProject(), makeUpdatePill);
                  }});
}
