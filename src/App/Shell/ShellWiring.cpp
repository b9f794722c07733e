#include "App/Shell/ShellWiring.h"

#include "App/Shell/ChatWiring.h"
#include "App/Shell/DirectoryWiring.h"
#include "App/Shell/SettingsWiring.h"
#include "App/Shell/SidePanelWiring.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

MainWindowModels mainWindowModels(SessionViewModel& session)
{
    SessionViewModel* on = &session;
    MainWindowModels models;
    models.directory = [on] {
        return std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(on->auth().api()));
    };
    models.chats = [on] { return std::make_unique<ChatModelStore>(chatStoreServices(on->auth().api())); };
    models.sidePanel = [on](QObject* parent) { return new SidePanelModel(sidePanelServices(on->auth().api()), parent); };
    models.usage = [on] { return std::make_unique<SidebarUsageModel>(sidebarUsageServices(on->auth().api())); };
    return models;
}
