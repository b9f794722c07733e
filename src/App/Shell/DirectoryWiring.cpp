/*
 * Builds the services of the directory, the navigation and the sidebar, the sidebar's containing
 * the other two. Each function first replaces a null hub with the shared one, so the makers it
 * returns always hold a real hub. They also hold the client by pointer, so it must outlive them.
 */
#include "App/Shell/DirectoryWiring.h"

#include "App/Shell/TeamsWiring.h"
#include "App/Shell/WorkersWiring.h"
#include "Net/Http/APIClient.h"
#include "Services/Foundation/NotificationHub.h"
#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"

namespace DirectoryWiring {

AgentDirectory::Services directoryServices(APIClient& api, NotificationHub* hub)
{
    NotificationHub* notes = hub ? hub : &NotificationHub::shared();
    return {
        .agents = AgentService(api),
        .projects = ProjectDirectoryService(api),
        .teams = TeamService(api),
        .hub = notes,
        .teamMenu = [api = &api, notes](const QString& slug) {
            // The slug doubles as the label: "ops" gives a menu both identified and labelled
            // "ops".
            return std::make_unique<TeamMenuViewModel>(slug, slug, teamMenuServices(*api, notes));
        },
    };
}

DirectoryNavigation::Services navigationServices(APIClient& api, NotificationHub* hub)
{
    NotificationHub* notes = hub ? hub : &NotificationHub::shared();
    return {
        .createFlow = [api = &api, notes](QObject* parent) { return new CreateAgentViewModel({CreateAgentService(*api), VoiceService(*api), notes}, parent); },
    };
}

AgentListViewModel::Services sidebarServices(APIClient& api, NotificationHub* hub)
{
    NotificationHub* notes = hub ? hub : &NotificationHub::shared();
    return {
        .directory = directoryServices(api, notes),
        .navigation = navigationServices(api, notes),
        .fleetActivity = [api = &api, notes](const QList<Agent>& employees, QObject* parent) {
            // The hub is passed by reference, which is why a null one cannot be let through above.
            return FleetActivityModel::forAccount(employees, FleetActivityService(*api), *notes, parent);
        },
        .runModel = [api = &api](const QString& agentId, QObject* parent) {
            return new WorkerRunViewModel(agentId, workerRunServices(*api), parent);
        },
    };
}

} // namespace DirectoryWiring
