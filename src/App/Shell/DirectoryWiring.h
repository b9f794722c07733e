#pragma once

#include "ViewModels/Agents/AgentDirectory.h"
#include "ViewModels/Navigation/DirectoryNavigation.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

class APIClient;
class NotificationHub;

// The directory's, the navigation's and the sidebar's services over one client, made in
// this one place; the notification hub is the shared one when null.
namespace DirectoryWiring {

AgentDirectory::Services directoryServices(APIClient& api, NotificationHub* hub = nullptr);
DirectoryNavigation::Services navigationServices(APIClient& api, NotificationHub* hub = nullptr);
AgentListViewModel::Services sidebarServices(APIClient& api, NotificationHub* hub = nullptr);

} // namespace DirectoryWiring
