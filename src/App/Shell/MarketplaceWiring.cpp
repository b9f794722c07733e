#include "App/Shell/MarketplaceWiring.h"

#include "Net/Http/APIClient.h"

MarketplaceEnvironment::Services marketplaceServices(APIClient& api)
{
    return {MarketplaceViewModel::Services{MarketplaceService(api)}, HireOnboardingModel::Services::on(api)};
}
