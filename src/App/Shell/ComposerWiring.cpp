/*
 * Gathers the composer tools' services from the goal and worker wiring, adding a loop tool service
 * and a maker of run followers. The initialisers are positional and must follow the member order
 * of the Services struct.
 */
#include "App/Shell/ComposerWiring.h"

#include "App/Shell/GoalsWiring.h"
#include "App/Shell/WorkersWiring.h"
#include "Net/Http/APIClient.h"
#include "Services/Foundation/NotificationHub.h"

ComposerToolRowModel::Services composerToolServices(APIClient& api, NotificationHub* hub)
{
    ComposerToolRowModel::Services services{
        chatGoalServices(api),
        workerLauncherServices(api, hub),
        SoloLoopToolModel::Services{AgentService(api)},
        workerBuilderServices(api, hub ? *hub : NotificationHub::shared()),
        [client = &api](QObject* parent) { return new BackgroundRunFollower(runFollowerServices(*client), parent); },
    };
    services.hub = hub;
    return services;
}
