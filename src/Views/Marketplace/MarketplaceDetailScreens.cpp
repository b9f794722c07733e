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
                      const auto team = directory.pendingHireTeam();
                      const auto project = directory.pendingHireProject();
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
                              directory->setShowingMarketplace(false);
                              directory->setPendingHireTeam(std::nullopt);
                              directory->setPendingHireProject(std::nullopt);
                              directory->setPendingCreateProject(std::nullopt);
                          },
                          context.directory.pendingHireTeam(), context.directory.pendingHireProject(), makeUpdatePill);
                  }});
}
