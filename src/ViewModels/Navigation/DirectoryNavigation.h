#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/BrainModel.h"
#include "Models/Agents/ChatBackend.h"
#include "Models/Navigation/SidebarTab.h"
#include "ViewModels/Agents/AgentDirectory.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// What the main window has selected and opened over its directory: the sidebar's tab, the
// selected employee, team or project, the projects opened to show their participants, the
// full-detail screens (the employee creation over its flow, a new chat, a new project, the
// marketplace) and the team or project a hire or a creation is meant for. It follows the
// directory: a selection whose employee or team is gone moves on, and a project taken off
// the list is closed. Main thread only.
//
// Every field notifies through its own change signal, only when the value changes, except
// the pending targets, which notify on every write.
class DirectoryNavigation : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool creatingProject READ creatingProject WRITE setCreatingProject NOTIFY creatingProjectChanged)
    Q_PROPERTY(bool composingNewChat READ composingNewChat WRITE setComposingNewChat NOTIFY composingNewChatChanged)
    Q_PROPERTY(bool creatingAgent READ creatingAgent WRITE setCreatingAgent NOTIFY creatingAgentChanged)
    Q_PROPERTY(bool showingMarketplace READ showingMarketplace WRITE setShowingMarketplace NOTIFY
                   showingMarketplaceChanged)

public:
    using Target = AgentDirectory::Target;

    // The maker of the employee creation's flow, which the navigation keeps for as long as
    // it lives (made with the navigation as its parent).
    struct Services {
        std::function<CreateAgentViewModel*(QObject* parent)> createFlow;
    };

    DirectoryNavigation(AgentDirectory& directory, Services services, QObject* parent = nullptr);
    ~DirectoryNavigation() override;

    AgentDirectory& directory() const { return m_directory; }

    // ---- State --------------------------------------------------------------------------

    SidebarTab tab() const { return m_tab; }
    void setTab(SidebarTab tab);

    // The selected sidebar item: an agent's id or "team:" + slug. Writing a different
    // value closes the marketplace.
    const std::optional<QString>& selectedId() const { return m_selectedId; }
    void setSelectedId(std::optional<QString> id);
    const std::optional<QString>& selectedProjectSlug() const { return m_selectedProjectSlug; }
    void setSelectedProjectSlug(std::optional<QString> slug);
    // The projects shown with their participants under them.
    const QSet<QString>& expandedProjects() const { return m_expandedProjects; }

    bool creatingProject() const { return m_creatingProject; }
    void setCreatingProject(bool on);
    bool composingNewChat() const { return m_composingNewChat; }
    void setComposingNewChat(bool on);
    bool creatingAgent() const { return m_creatingAgent; }
    void setCreatingAgent(bool on);
    bool showingMarketplace() const { return m_showingMarketplace; }
    void setShowingMarketplace(bool on);
    CreateAgentViewModel& createFlow() const { return *m_createFlow; }
    // The first message of a model chat just created, for its conversation to send.
    const std::optional<QString>& pendingFirstMessage() const { return m_pendingFirstMessage; }
    void setPendingFirstMessage(std::optional<QString> text);

    const std::optional<Target>& pendingHireTeam() const { return m_pendingHireTeam; }
    void setPendingHireTeam(std::optional<Target> target);
    const std::optional<Target>& pendingHireProject() const { return m_pendingHireProject; }
    void setPendingHireProject(std::optional<Target> target);
    const std::optional<Target>& pendingCreateProject() const { return m_pendingCreateProject; }
    void setPendingCreateProject(std::optional<Target> target);

    // ---- Opening and going back ---------------------------------------------------------

    void selectTab(SidebarTab tab);
    void startCreateAgent(CreateAgentViewModel::Kind kind);
    void startCreateAgentForProject(const QString& slug, const QString& label);
    // Opens the marketplace to hire into the project: the project becomes the hire's only
    // target and the detail screens close.
    void startHireForProject(const QString& slug, const QString& label);
    void closeCreateAgent();
    void closeDetailScreens();
    // Creates a model chat from its first message and opens it in the chat tab, the
    // message pending for its conversation. Never fails; a failure's text is the
    // directory's error.
    QCoro::Task<void> createModelChat(std::optional<BrainModel> brain, QString firstMessage);

    // Opens or closes the project's participants in the list (reading them when opened).
    void toggleProject(const QString& slug);
    // Shows the project expanded in the sidebar; one that already is stays so.
    void expandProject(const QString& slug);
    // Reads the projects and the project's participants again and shows them expanded;
    // with `select`, opens the project in the projects tab.
    QCoro::Task<void> refreshProjectMembership(QString slug, bool select);

    // ---- What the detail area shows -----------------------------------------------------

    std::optional<ChatBackend> selectedBackend() const;
    std::optional<ChatBackend> defaultBackend() const;

    // What the main window's detail area shows; the first that holds wins, in this order.
    enum class DetailScreen {
        CreateProject, // creatingProject
        Project,       // selectedProjectSlug
        CreateAgent,   // creatingAgent, over createFlow
        NewChat,       // composingNewChat
        Marketplace,   // showingMarketplace, told the pending team or project
        Conversation,  // with detailBackend()
        None,
    };
    DetailScreen detailScreen() const;
    // The conversation the detail area opens: the selected one, else the default one.
    std::optional<ChatBackend> detailBackend() const;

Q_SIGNALS:
    void tabChanged();
    void selectedIdChanged();
    void selectedProjectSlugChanged();
    void expandedProjectsChanged();
    void creatingProjectChanged();
    void composingNewChatChanged();
    void creatingAgentChanged();
    void showingMarketplaceChanged();
    void pendingFirstMessageChanged();
    void pendingHireTeamChanged();
    void pendingHireProjectChanged();
    void pendingCreateProjectChanged();

private:
    // After a new list: the selection stays while what it names is listed, else the first
    // row (or the first model chat) is selected.
    void keepSelection();
    void chatRemoved(const QString& id);
    void agentDeleted(const QString& id);
    void projectRemoved(const QString& slug);
    void setExpandedProjects(QSet<QString> expanded);

    Lifetime m_lifetime;
    AgentDirectory& m_directory;

    SidebarTab m_tab = SidebarTab::Agents;
    std::optional<QString> m_selectedId;
    std::optional<QString> m_selectedProjectSlug;
    QSet<QString> m_expandedProjects;
    bool m_creatingProject = false;
    bool m_composingNewChat = false;
    bool m_creatingAgent = true;
    bool m_showingMarketplace = false;
    CreateAgentViewModel* m_createFlow;
    std::optional<QString> m_pendingFirstMessage;
    std::optional<Target> m_pendingHireTeam;
    std::optional<Target> m_pendingHireProject;
    std::optional<Target> m_pendingCreateProject;
};
