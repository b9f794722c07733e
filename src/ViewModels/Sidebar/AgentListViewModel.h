#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/SidebarItem.h"
#include "Models/Agents/SidebarSection.h"
#include "ViewModels/Agents/AgentDirectory.h"
#include "ViewModels/Navigation/DirectoryNavigation.h"
#include "ViewModels/Sidebar/SidebarPreferences.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class FleetActivityModel;
class WorkerRunViewModel;

// The sidebar's model, one per main window, made of the directory (what is listed) and the
// navigation (what is selected and opened) it owns: what only the sidebar shows on top of
// them, the tab's sections, the badges, the focus of its search field, and the models of
// the controls its rows carry. Main thread only.
class AgentListViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int searchFocusTick READ searchFocusTick WRITE setSearchFocusTick NOTIFY searchFocusTickChanged)

public:
    // What the sidebar is made of: the directory's and the navigation's services, and the
    // makers of the models its controls show (the account's activity over the directory's
    // employees; a worker's run state, by the worker's id).
    struct Services {
        AgentDirectory::Services directory;
        DirectoryNavigation::Services navigation;
        std::function<FleetActivityModel*(const QList<Agent>& employees, QObject* parent)> fleetActivity;
        std::function<WorkerRunViewModel*(const QString& agentId, QObject* parent)> runModel;
    };

    // The preferences that keep which sidebar sections are collapsed and which teams show
    // their members.
    static inline const QString collapsedSectionsKey = SidebarPreferences::collapsedSections().key();
    static inline const QString expandedTeamsKey = SidebarPreferences::expandedTeams().key();

    explicit AgentListViewModel(Services services, QObject* parent = nullptr);
    ~AgentListViewModel() override;

    AgentDirectory& directory() const { return *m_directory; }
    DirectoryNavigation& navigation() const { return *m_navigation; }

    // The sections of the navigation's tab: the model chats, the directory's sections of
    // employees, or the projects.
    QList<SidebarSection> tabbedSections() const;
    // The badge of a sidebar item: the agent's or the team's unread count; 0 for a project.
    qint64 unread(const SidebarItem& item) const;

    // Whenever it changes, the sidebar gives its search field the keyboard focus.
    int searchFocusTick() const { return m_searchFocusTick; }
    void setSearchFocusTick(int tick);

    // Who of the account is busy, named after the directory as it is now; a card opens its
    // employee's chat.
    FleetActivityModel* fleetActivity(QObject* parent) const;
    // The run state of a worker's workflow button.
    WorkerRunViewModel* createRunModel(const QString& agentId, QObject* parent) const;

Q_SIGNALS:
    void searchFocusTickChanged();

private:
    std::function<FleetActivityModel*(const QList<Agent>&, QObject*)> m_fleetActivity;
    std::function<WorkerRunViewModel*(const QString&, QObject*)> m_runModel;
    AgentDirectory* m_directory;
    DirectoryNavigation* m_navigation;
    int m_searchFocusTick = 0;
};
