/*
 * Composes the storefront's services from a marketplace service and the hire services, each
 * service object constructed separately on the same client.
 */
#include "App/Shell/MarketplaceWiring.h"

#include "Net/Http/APIClient.h"

MarketplaceEnvironment::Services marketplaceServices(APIClient& api)
{
    return {MarketplaceViewModel::Services{MarketplaceService(api)}, hireOnboardingServices(api)};
}

HireOnboardingModel::Services hireOnboardingServices(APIClient& api)
{
    return {MarketplaceService(api), GoalService(api)};
}
