#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/SidebarItem.h"
#include "ViewModels/Sidebar/SidebarRowInputs.h"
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

// Builds the widgets of the sidebar's list from their inputs: the first load's spinner, a
// section header, an employee, worker or model chat (avatar, name, unread badge, a worker's
// run button, the actions menu), a team (team avatar, label, badge, add menu, members
// chevron), a project (folder, label, participant line, add and actions menus, participants
// chevron), a team member, a project participant, and the notice under a project whose
// roster is not a list. Everything a widget shows comes from its inputs. A click selects
// through the directory; menus pop up one at a time. A worker's run state is kept here by
// the worker's id, so it outlives its row.
class SidebarRowFactory : public QObject {
    Q_OBJECT
public:
    SidebarRowFactory(AgentListViewModel& vm, SidebarMenus& menus, QWidget* owner);

    // The widget of an entry, not selected.
    QWidget* make(const SidebarRowInputs& inputs);

    WorkerRunViewModel* runModel(const QString& agentId) const;
    // Drops the run state of workers no longer listed, unless a run is under way.
    void keepRunModelsOf(const QSet<QString>& workers);
    // The menu a row's button or context click popped up last, while it is open.
    QMenu* openMenu() const;

Q_SIGNALS:
    // A team row's chevron was clicked.
    void teamToggled(const QString& slug);
    // A section header was clicked.
    void sectionToggled(const QString& sectionId);

private:
    QWidget* spinner();
    QWidget* header(const SidebarRowInputs::Header& in);
    SidebarRow* itemRow(const SidebarItem& item);
    SidebarRow* agentRow(const SidebarRowInputs::AgentRow& in);
    SidebarRow* teamRow(const SidebarRowInputs::TeamRow& in);
    SidebarRow* projectRow(const SidebarRowInputs::ProjectRow& in);
    SidebarRow* memberRow(const SidebarRowInputs::MemberRow& in);
    SidebarRow* participantRow(const SidebarRowInputs::ParticipantRow& in);
    QWidget* rosterNotice(const SidebarRowInputs::RosterNotice& in);
    // `agentMenu`: a menu of agent actions, standing disabled unless `enabled`.
    SymbolButton* menuButton(const QString& symbol, const QString& help, std::function<QMenu*()> build,
                             bool agentMenu = false, bool enabled = true, qreal points = 10);
    void popUp(QMenu* menu, const QPoint& globalPos);
    WorkerRunViewModel& runModelFor(const QString& agentId);

    AgentListViewModel& m_vm;
    SidebarMenus& m_menus;
    QHash<QString, WorkerRunViewModel*> m_runModels;
    QPointer<QMenu> m_openMenu;
};
