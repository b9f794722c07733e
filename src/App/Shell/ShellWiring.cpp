#include "App/Shell/ShellWiring.h"

#include "App/Shell/SettingsWiring.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Chat/ChatModelStore.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

MainWindowModels mainWindowModels(SessionViewModel& session)
{
    SessionViewModel* on = &session;
    MainWindowModels models;
    models.directory = [on] { return std::make_unique<AgentListViewModel>(on->auth().api()); };
    models.chats = [on] {
        return std::make_unique<ChatModelStore>(ChatViewModel::Environment{.api = &on->auth().api()});
    };
    models.sidePanel = [on](QObject* parent) {
        auto* panel = new SidePanelModel(parent);
        panel->setAPIClient(&on->auth().api());
        return panel;
    };
    models.usage = [on] { return std::make_unique<SidebarUsageModel>(sidebarUsageServices(on->auth().api())); };
    return models;
}
