#include "App/Shell/StrategyWiring.h"

ProjectStrategyModel::Services projectStrategyServices(APIClient& api)
{
    return {ProjectStrategyService(api)};
}
