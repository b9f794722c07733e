/*
 * Builds the main window's directory and usage models over the API of the session passed in, so
 * both reach the service through that session; the caller owns what it gets.
 */
#include "ViewModels/Shell/MainWindowModels.h"

#include "Services/Account/AuthService.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Settings/SidebarUsageModel.h"
#include "ViewModels/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

namespace MainWindowModels {

std::unique_ptr<AgentListViewModel> directory(SessionViewModel& session)
{
    return std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(session.auth().api()));
}

std::unique_ptr<SidebarUsageModel> usage(SessionViewModel& session)
{
    return std::make_unique<SidebarUsageModel>(session.auth().api());
}

} // namespace MainWindowModels
