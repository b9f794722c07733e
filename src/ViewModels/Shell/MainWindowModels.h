#pragma once

#include <QObject>

#include <functional>
#include <memory>

class AgentListViewModel;
class ChatModelStore;
class SidePanelModel;
class SidebarUsageModel;

// How the main window's view makes the models it is made of, each over the signed-in session's
// services: the application wires them (App/Shell/ShellWiring), so the view takes models only.
// Each maker hands over a new model.
struct MainWindowModels {
    // The directory of employees, teams and projects, with the sidebar's state.
    std::function<std::unique_ptr<AgentListViewModel>()> directory;
    // The chats' models, kept per conversation.
    std::function<std::unique_ptr<ChatModelStore>()> chats;
    // The side panel; its documents and pages of the service are read as the session.
    std::function<SidePanelModel*(QObject* parent)> sidePanel;
    // The sidebar's monthly usage card.
    std::function<std::unique_ptr<SidebarUsageModel>()> usage;
};
