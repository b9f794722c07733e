#pragma once

#include <QObject>

#include <memory>

class AgentListViewModel;
class ChatModelStore;
class SessionViewModel;
class SidePanelModel;
class SidebarUsageModel;

// The models the main window's view is made of, each over the signed-in session's client:
// the one place they are wired, so the view takes models only.
namespace MainWindowModels {

// The sidebar's model, with the directory of employees, teams and projects and the
// navigation over it that it owns.
std::unique_ptr<AgentListViewModel> directory(SessionViewModel& session);
// The chats' models, kept per conversation (wired in src/App/Shell/ChatWiring.cpp).
std::unique_ptr<ChatModelStore> chats(SessionViewModel& session);
// The side panel; its documents and pages of the service are read as the session (wired in
// src/App/Shell/SidePanelWiring.cpp).
SidePanelModel* sidePanel(SessionViewModel& session, QObject* parent);
// The sidebar's monthly usage card.
std::unique_ptr<SidebarUsageModel> usage(SessionViewModel& session);

} // namespace MainWindowModels
