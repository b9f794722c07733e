/*
 * Gathers three request services and a document cache factory on one client.
 */
#include "App/Shell/MemoryWiring.h"

#include "Net/Http/APIClient.h"

MemoryPanelModel::Services memoryPanelServices(APIClient& api)
{
    // The last entry is a factory: each call builds a cache for the folder it is given. It holds
    // the client by address, so the client must outlive these services.
    return {MemoryService(api), AgentService(api), GoalService(api),
            [client = &api](QString folder) { return DocumentCache(*client, std::move(folder)); }};
}
