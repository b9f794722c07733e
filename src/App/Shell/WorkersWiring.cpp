#include "App/Shell/WorkersWiring.h"

#include "Net/Http/APIClient.h"

WorkerLauncherModel::Services workerLauncherServices(APIClient& api, NotificationHub* hub)
{
    WorkerLauncherModel::Services services{AgentService(api), WorkflowMarketplaceService(api)};
    services.hub = hub;
    return services;
}

WorkerBuilderModel::Services workerBuilderServices(APIClient& api, NotificationHub& hub,
                                                   WorkerBuilderModel::SleepFunction sleep)
{
    return WorkerBuilderModel::Services{AgentService(api), WorkerGenerationService(api), WorkerSaveService(api),
                                        WorkflowMarketplaceService(api), &hub, std::move(sleep)};
}

WorkerRunViewModel::Services workerRunServices(APIClient& api, NotificationHub* hub)
{
    return {AgentService(api), WorkerRunService(api), hub};
}

BackgroundRunFollower::Services runFollowerServices(APIClient& api)
{
    return {WorkerRunService(api)};
}
