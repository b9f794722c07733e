/*
 * Registers the marketplace screen as one entry made of two callbacks: the first derives a key
 * from the navigation, the second builds the view. Both read the pending hire team and project, so
 * the key and the view describe the same hire. Closing the view works through the navigation
 * alone, by resetting the state that led to it.
 */
#include "Views/Shell/MarketplaceDetailScreens.h"

#include "Views/Marketplace/MarketplaceView.h"
#include "Views/Navigation/DetailScreenRegistry.h"

#include <QPointer>

void addMarketplaceDetailScreens(DetailScreenRegistry& registry,
                                 std::function<MarketplaceEnvironment(const DetailScreenContext&)> environment,
                                 MarketplaceView::MakeUpdatePill makeUpdatePill)
{
    registry.add({DetailScreenRegistry::Kind::Marketplace,
                  [](const DirectoryNavigation& navigation) {
                      // A pending team with slug "design" and no project gives
                      // "marketplace:design:", and neither gives "marketplace::". The colon
                      // between them keeps a team and a project with equal slugs apart.
                      const auto team = navigation.pendingHireTeam();
                      const auto project = navigation.pendingHireProject();
                      return QStringLiteral("marketplace:") + (team ? team->slug : QString()) + QLatin1Char(':') +
                             (project ? project->slug : QString());
                  },
                  [environment, makeUpdatePill](const DetailScreenContext& context) -> QWidget* {
                      // A hire may end after the window that started it: the close only writes the
                      // navigation, while it lasts.
                      QPointer<DirectoryNavigation> navigation = &context.navigation;
                      return new MarketplaceView(
                          environment(context),
                          [navigation] {
                              if (!navigation)
                                  return;
                              // The create-project request is cleared too, although neither the
                              // key nor the view takes it, so no pending request outlasts the
                              // close.
                              navigation->setShowingMarketplace(false);
                              navigation->setPendingHireTeam(std::nullopt);
                              navigation->setPendingHireProject(std::nullopt);
                              navigation->setPendingCreateProject(std::nullopt);
                          },
                          context.navigation.pendingHireTeam(), context.navigation.pendingHireProject(),
                          makeUpdatePill);
                  }});
}
