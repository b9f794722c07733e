#pragma once

#include "Core/Foundation/Lifetime.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class NotificationHub;
class SidePanelModel;

// Answers the application's in-process notifications for one signed-in window, on its
// directory and side panel: a chat read clears its unread count, a changed directory
// reloads, a created agent is selected (or attached to the team or project it was hired
// or created for), an agent to open is selected over any creation screen, a renamed team
// is selected after a reload, and an address to browse opens in the side panel.
class DirectoryNotificationRouter : public QObject {
    Q_OBJECT
public:
    // Listens on `hub` (the shared one when null) for as long as it lives.
    DirectoryNotificationRouter(AgentListViewModel& directory, SidePanelModel& sidePanel,
                                NotificationHub* hub = nullptr, QObject* parent = nullptr);
    ~DirectoryNotificationRouter() override;

    // What follows the creation of an agent (its id, when the service gave one): the
    // pending creation or hire targets are taken and the directory brought up to date.
    void agentCreated(const std::optional<QString>& id);

private:
    AgentListViewModel& m_directory;
    SidePanelModel& m_sidePanel;
    Lifetime m_lifetime;
};
