#include "ViewModels/Marketplace/MarketplaceEnvironment.h"

#include "Net/Http/APIClient.h"

MarketplaceEnvironment MarketplaceEnvironment::on(APIClient& api, Preference<bool> sidebarCollapsed)
{
    MarketplaceEnvironment environment;
    environment.storefront = [&api, sidebarCollapsed] {
        auto storefront = std::make_unique<MarketplaceViewModel>(api);
        storefront->followSidebar(sidebarCollapsed);
        return storefront;
    };
    environment.hire = [&api](MarketplaceWorker worker, std::optional<HireTarget> hireTeam,
                              std::optional<HireTarget> hireProject) {
        return std::make_unique<HireOnboardingModel>(std::move(worker), std::move(hireTeam), std::move(hireProject),
                                                     HireOnboardingModel::Services::on(api));
    };
    return environment;
}
