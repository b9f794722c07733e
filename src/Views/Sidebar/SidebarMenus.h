#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/SidebarItem.h"

#include <QObject>
#include <QString>

class AgentListViewModel;
class QMenu;
class QWidget;
class SidebarDialogs;

// The menus of the sidebar's rows, built anew each time (the caller pops them up or
// deletes them): a row's context menu, the actions of an agent or project, the add menus
// of a team or project, a team member's and a participant's menu. Their entries open the
// sidebar's dialogs or act on the directory.
class SidebarMenus : public QObject {
    Q_OBJECT
public:
    // Menus belong to `owner` and take its palette.
    SidebarMenus(AgentListViewModel& vm, SidebarDialogs& dialogs, QWidget* owner);

    // The context menu of a row; null for a team (no context menu).
    QMenu* contextMenu(const SidebarItem& item);
    QMenu* agentActionsMenu(const Agent& agent);
    QMenu* teamAddMenu(const SidebarItem::Team& team);
    QMenu* projectAddMenu(const Project& project);
    QMenu* projectActionsMenu(const Project& project);
    QMenu* memberMenu(const Agent& member, const QString& teamSlug);
    // Null for a participant without an agent.
    QMenu* participantMenu(const ProjectMember& member);

private:
    void hireFromMarketplaceForTeam(const QString& slug, const QString& label);
    void memberAction(const QString& agentId, const QString& action, const QString& teamSlug);

    AgentListViewModel& m_vm;
    SidebarDialogs& m_dialogs;
    QWidget* m_owner;
};
