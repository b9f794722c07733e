#include "Views/Marketplace/MarketplaceDetailScreens.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Marketplace/MarketplaceView.h"
#include "Views/Screens/DetailScreenRegistry.h"

void addMarketplaceDetailScreens(DetailScreenRegistry& registry)
{
    registry.add({DetailScreenRegistry::Kind::Marketplace,
                  [](const AgentListViewModel& directory) {
                      const auto team = directory.pendingHireTeam();
                      const auto project = directory.pendingHireProject();
                      return QStringLiteral("marketplace:") + (team ? team->slug : QString()) + QLatin1Char(':') +
                             (project ? project->slug : QString());
                  },
                  [](const DetailScreenContext& context) -> QWidget* {
                      AgentListViewModel* directory = &context.directory;
                      return new MarketplaceView(
                          [directory] {
                              directory->setShowingMarketplace(false);
                              directory->setPendingHireTeam(std::nullopt);
                              directory->setPendingHireProject(std::nullopt);
                              directory->setPendingCreateProject(std::nullopt);
                          },
                          directory->pendingHireTeam(), directory->pendingHireProject());
                  }});
}
