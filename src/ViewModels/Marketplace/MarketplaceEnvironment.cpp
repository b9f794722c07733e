/*
 * Builds the two factories with which the storefront page makes its models. Each captures its
 * services by value, so it can be called repeatedly after on() has returned, and each call hands a
 * new model to the caller.
 */
#include "ViewModels/Marketplace/MarketplaceEnvironment.h"

MarketplaceEnvironment MarketplaceEnvironment::on(Services services, Preference<bool> sidebarCollapsed)
{
    MarketplaceEnvironment environment;
    environment.storefront = [storefrontServices = services.storefront, sidebarCollapsed] {
        auto storefront = std::make_unique<MarketplaceViewModel>(storefrontServices);
        // Followed before the storefront is handed out, so its first reader already finds the
        // current sidebar state.
        storefront->followSidebar(sidebarCollapsed);
        return storefront;
    };
    environment.hire = [hireServices = services.hire](MarketplaceWorker worker, std::optional<HireTarget> hireTeam,
                                                      std::optional<HireTarget> hireProject) {
        // No hub is passed, so these hires are announced on the shared one.
        return std::make_unique<HireOnboardingModel>(std::move(worker), std::move(hireTeam), std::move(hireProject),
                                                     hireServices);
    };
    return environment;
}
