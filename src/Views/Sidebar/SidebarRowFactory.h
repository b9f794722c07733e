#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Projects/Project.h"
#include "Models/Projects/ProjectMember.h"
#include "Models/Sidebar/SidebarItem.h"
#include "ViewModels/Sidebar/SidebarRules.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class AgentListViewModel;
class QMenu;
class QPoint;
class QWidget;
class SidebarMenus;
class SidebarRow;
class SymbolButton;
class WorkerRunViewModel;

// Builds the rows of the sidebar's list: an employee, worker or model chat (avatar, name,
// unread badge, a worker's run button, the actions menu), a team (team avatar, label,
// badge, add menu, members chevron), a project (folder, label, participant line, add and
// actions menus, participants chevron), a team member, a project participant, and the
// notice under a project whose roster is not a list. A click selects through the
// directory; menus pop up one at a time. A worker's run state is kept here by the
// worker's id, so it outlives its row.
class SidebarRowFactory : public QObject {
    Q_OBJECT
public:
    SidebarRowFactory(AgentListViewModel& vm, SidebarMenus& menus, QWidget* owner);

    // The row of a section's item, selected or not; `expanded`: a team's members show.
    SidebarRow* itemRow(const SidebarItem& item, bool selected, bool expanded);
    SidebarRow* memberRow(const Agent& member, const QString& teamSlug);
    SidebarRow* participantRow(const ProjectMember& member);
    QWidget* rosterNotice(const QString& slug, SidebarRules::RosterBlock block);

    WorkerRunViewModel* runModel(const QString& agentId) const;
    // Drops the run state of workers no longer listed, unless a run is under way.
    void keepRunModelsOf(const QSet<QString>& workers);
    // The menu a row's button or context click popped up last, while it is open.
    QMenu* openMenu() const;

Q_SIGNALS:
    // A team row's chevron was clicked.
    void teamToggled(const QString& slug);

private:
    void fillAgentRow(SidebarRow* row, const Agent& agent);
    void fillTeamRow(SidebarRow* row, const SidebarItem::Team& team, qint64 unread, bool expanded);
    void fillProjectRow(SidebarRow* row, const Project& project);
    SymbolButton* menuButton(const QString& symbol, const QString& help, std::function<QMenu*()> build,
                             bool agentMenu, qreal points = 10);
    void popUp(QMenu* menu, const QPoint& globalPos);
    WorkerRunViewModel& runModelFor(const QString& agentId);

    AgentListViewModel& m_vm;
    SidebarMenus& m_menus;
    QHash<QString, WorkerRunViewModel*> m_runModels;
    QPointer<QMenu> m_openMenu;
};
