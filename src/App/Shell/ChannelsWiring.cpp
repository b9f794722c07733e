/*
 * Bundles four services on one client for the connections model.
 */
#include "App/Shell/ChannelsWiring.h"

ChatConnectionsModel::Services chatConnectionsServices(APIClient& api)
{
    return {ChannelService(api), GovernanceService(api), ComputerService(api), EmailInboxService(api)};
}
