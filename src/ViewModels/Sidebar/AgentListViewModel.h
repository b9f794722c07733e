#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/Agent.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Models/Agents/BrainModel.h"
#include "Models/Chat/ChatBackend.h"
#include "Models/Projects/Project.h"
#include "Models/Projects/ProjectMember.h"
#include "Models/Sidebar/DirectorySections.h"
#include "Models/Sidebar/ProjectMemberCandidates.h"
#include "Models/Sidebar/SidebarItem.h"
#include "Models/Sidebar/SidebarSection.h"
#include "Models/Sidebar/SidebarTab.h"
#include "Services/Agents/AgentService.h"
#include "Services/Projects/ProjectService.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Sidebar/SidebarPreferences.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class APIClient;
class FleetActivityModel;
class NotificationHub;
class TeamMenuViewModel;
class WorkerRunViewModel;

// The directory of the signed-in user, one per main window: the agents (employees,
// workers, model chats and team orchestrators) with their unread counts, the sidebar's
// tab, sections and team items, the selection and the flags that decide what the main
// window's detail area shows, the projects with their participants, and the error and
// busy state of all of these. Main thread only.
//
// Every field notifies through its own change signal, only when the value changes,
// except `sections`, `allTeamItems`, the pending targets and the unread maps written by
// `clearUnread`, which notify on every write.
//
// Requests are started with the object's own cancellation token; destroying the object
// cancels them and no reply is applied afterwards. A cancelled request shows no text.
class AgentListViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool projectsLoaded READ projectsLoaded NOTIFY projectsLoadedChanged)
    Q_PROPERTY(bool projectsLoading READ projectsLoading NOTIFY projectsLoadingChanged)
    Q_PROPERTY(bool creatingProject READ creatingProject WRITE setCreatingProject NOTIFY creatingProjectChanged)
    Q_PROPERTY(bool composingNewChat READ composingNewChat WRITE setComposingNewChat NOTIFY composingNewChatChanged)
    Q_PROPERTY(bool creatingAgent READ creatingAgent WRITE setCreatingAgent NOTIFY creatingAgentChanged)
    Q_PROPERTY(bool showingMarketplace READ showingMarketplace WRITE setShowingMarketplace NOTIFY
                   showingMarketplaceChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int searchFocusTick READ searchFocusTick WRITE setSearchFocusTick NOTIFY searchFocusTickChanged)

public:
    // A team or project that a hire or a creation is meant for.
    struct Target {
        QString slug;
        QString label;
        bool operator==(const Target&) const = default;
    };

    // The preference that keeps the model chats created on this installation.
    static inline const QString modelChatIdsKey = SidebarPreferences::modelChatIds().key();
    // The preferences that keep which sidebar sections are collapsed and which teams show
    // their members.
    static inline const QString collapsedSectionsKey = SidebarPreferences::collapsedSections().key();
    static inline const QString expandedTeamsKey = SidebarPreferences::expandedTeams().key();

    // On the shared client.
    explicit AgentListViewModel(QObject* parent = nullptr);
    // On a client of its own (tests), with the notification hub to post to.
    explicit AgentListViewModel(APIClient& api, NotificationHub* hub = nullptr, QObject* parent = nullptr);
    ~AgentListViewModel() override;

    // ---- State --------------------------------------------------------------------------

    SidebarTab tab() const { return m_tab; }
    void setTab(SidebarTab tab);

    const QList<Project>& projects() const { return m_projects; }
    bool projectsLoaded() const { return m_projectsLoaded; }
    bool projectsLoading() const { return m_projectsLoading; }
    const std::optional<QString>& selectedProjectSlug() const { return m_selectedProjectSlug; }
    void setSelectedProjectSlug(std::optional<QString> slug);
    const QSet<QString>& expandedProjects() const { return m_expandedProjects; }
    const QMap<QString, QList<ProjectMember>>& projectRosters() const { return m_projectRosters; }
    const QSet<QString>& projectRosterLoading() const { return m_projectRosterLoading; }
    const QMap<QString, QString>& projectRosterErrors() const { return m_projectRosterErrors; }
    const std::optional<QString>& projectActionError() const { return m_projectActionError; }
    void setProjectActionError(std::optional<QString> text);
    const QSet<QString>& projectMemberAgentIDs() const { return m_projectMemberAgentIDs; }
    const QSet<QString>& projectMemberTeamSlugs() const { return m_projectMemberTeamSlugs; }

    bool creatingProject() const { return m_creatingProject; }
    void setCreatingProject(bool on);
    bool composingNewChat() const { return m_composingNewChat; }
    void setComposingNewChat(bool on);
    bool creatingAgent() const { return m_creatingAgent; }
    void setCreatingAgent(bool on);
    CreateAgentViewModel& createFlow() const { return *m_createFlow; }
    const std::optional<QString>& pendingFirstMessage() const { return m_pendingFirstMessage; }
    void setPendingFirstMessage(std::optional<QString> text);

    const QList<Agent>& agents() const { return m_agents; }
    // Who of the account is busy, named after the directory as it is now; a card opens its
    // employee's chat.
    FleetActivityModel* fleetActivity(QObject* parent) const;
    const QMap<QString, qint64>& unread() const { return m_unread; }
    const QMap<QString, qint64>& teamUnread() const { return m_teamUnread; }

    // The selected sidebar item: an agent's id or "team:" + slug. Writing a different
    // value closes the marketplace.
    const std::optional<QString>& selectedId() const { return m_selectedId; }
    void setSelectedId(std::optional<QString> id);
    bool showingMarketplace() const { return m_showingMarketplace; }
    void setShowingMarketplace(bool on);

    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }
    void setError(std::optional<QString> text);
    const std::optional<QString>& agentActionError() const { return m_agentActionError; }
    void setAgentActionError(std::optional<QString> text);
    const std::optional<QString>& deletingAgentId() const { return m_deletingAgentId; }

    const AgentService& agentService() const { return m_svc; }

    // Called when the service answers that the sign-in has expired.
    const std::function<void()>& onUnauthorized() const { return m_onUnauthorized; }
    void setOnUnauthorized(std::function<void()> callback);

    const std::optional<Target>& pendingHireTeam() const { return m_pendingHireTeam; }
    void setPendingHireTeam(std::optional<Target> target);
    const std::optional<Target>& pendingHireProject() const { return m_pendingHireProject; }
    void setPendingHireProject(std::optional<Target> target);
    const std::optional<Target>& pendingCreateProject() const { return m_pendingCreateProject; }
    void setPendingCreateProject(std::optional<Target> target);

    const QSet<QString>& localModelChatIds() const { return m_localModelChatIds; }

    // The sections of the agents tab and every team item formed from group labels
    // (teams that belong to a project included). Written only by recomputeSections.
    const QList<SidebarSection>& sections() const { return m_sections; }
    const QList<SidebarItem>& allTeamItems() const { return m_allTeamItems; }

    // Whenever it changes, the sidebar gives its search field the keyboard focus.
    int searchFocusTick() const { return m_searchFocusTick; }
    void setSearchFocusTick(int tick);

    // ---- Agent list ---------------------------------------------------------------------

    // Brings the agents, unread counts, sections and selection up to date. A call made
    // while a load runs asks for one more fetch and returns when a fetch that began
    // after the call has finished. Never fails.
    QCoro::Task<void> load();
    // Applies a list reply at once.
    void applyPrefetched(const AgentsListResponse& reply);
    // Applies a list reply (the start-up prefetch, or a fetch's reply) once it is put in
    // order and derived into its sections off the main thread.
    QCoro::Task<void> applyFetched(AgentsListResponse reply);
    // The badge of a sidebar item: the agent's or the team's unread count; 0 for a project.
    qint64 unread(const SidebarItem& item) const;

    // The agent order: orchestrators, then pinned, then names under the user's locale
    // (case-insensitive); stable.
    static QList<Agent> sorted(QList<Agent> agents);

    // ---- Sections and model chats -------------------------------------------------------

    void recomputeSections();
    QList<SidebarSection> tabbedSections() const;
    // Visible agents that are model chats, in directory order.
    QList<Agent> modelChatAgents() const;
    // Agents that are active, and orchestrators whatever their status.
    QList<Agent> visibleAgents() const;
    // A model chat: preset kind or agent type "model_chat", or remembered on this installation.
    bool isModelChat(const Agent& agent) const;

    // ---- Selection and detail routing ---------------------------------------------------

    void selectTab(SidebarTab tab);
    void startCreateAgent(CreateAgentViewModel::Kind kind);
    void startCreateAgentForProject(const QString& slug, const QString& label);
    // Opens the marketplace to hire into the project: the project becomes the hire's only
    // target and the detail screens close.
    void startHireForProject(const QString& slug, const QString& label);
    void closeCreateAgent();
    void closeDetailScreens();
    void clearUnread(const QString& backendId);
    // Reloads, then moves the hired employee into the team (renaming it to its team
    // handle) unless it already is there, and reloads again. Never fails.
    QCoro::Task<void> attachHiredAgent(QString id, Target team);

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
    std::optional<Agent> orchestratorAgent() const;
    ProjectMemberCandidates::Result memberCandidates(const QString& projectSlug) const;

    // ---- Agent and chat operations (never fail; failures end in the error texts) --------

    QCoro::Task<void> createModelChat(std::optional<BrainModel> brain, QString firstMessage);
    QCoro::Task<void> rename(QString id, QString newName);
    QCoro::Task<void> deleteChat(QString id);
    QCoro::Task<void> deleteAgent(QString id);
    // Asks the service to generate an employee from the brief into the team (this can
    // take minutes), reloads the list and posts "orvn.agentsChanged". A failure's text
    // goes to `error` and the list is still reloaded; 401 signs out instead.
    QCoro::Task<void> addTeamMember(QString teamSlug, QString brief);
    // The name of a new model chat: the first non-empty line of its first message.
    static QString chatTitle(const QString& firstMessage);

    // ---- Team members -------------------------------------------------------------------

    // One change to a team member through the team's menu model ("remove", …), then the
    // list reloaded. Never fails.
    QCoro::Task<void> teamMemberAction(QString teamSlug, QString agentId, QString action);
    // Renames a member to a new team handle, then reloads the list. Never fails.
    QCoro::Task<void> renameTeamMember(QString teamSlug, QString agentId, QString handle);
    // The run state of a worker's workflow button, on this directory's client.
    WorkerRunViewModel* createRunModel(const QString& agentId, QObject* parent) const;

    // ---- Projects -----------------------------------------------------------------------

    // Loads the project list once (again with force) and then every roster in parallel.
    // A call without force while a load runs returns at once; a forced call then queues
    // one more load and returns when a load that began after it has finished.
    QCoro::Task<void> loadProjects(bool force);
    QCoro::Task<void> loadProjectRoster(QString slug, bool force);
    void setProjectRoster(const QString& slug, const QList<ProjectMember>& members);
    void setProject(const Project& project);
    void toggleProject(const QString& slug);
    // Shows the project expanded in the sidebar; one that already is stays so.
    void expandProject(const QString& slug);
    QCoro::Task<void> refreshProjectMembership(QString slug, bool select);
    QCoro::Task<void> renameProject(QString slug, QString newLabel);
    // True when the project was deleted.
    QCoro::Task<bool> deleteProject(QString slug);
    void removeProjectLocally(const QString& slug);

Q_SIGNALS:
    void tabChanged();
    void projectsChanged();
    void projectsLoadedChanged();
    void projectsLoadingChanged();
    void selectedProjectSlugChanged();
    void expandedProjectsChanged();
    void projectRostersChanged();
    void projectRosterLoadingChanged();
    void projectRosterErrorsChanged();
    void projectActionErrorChanged();
    void projectMemberAgentIDsChanged();
    void projectMemberTeamSlugsChanged();
    void creatingProjectChanged();
    void composingNewChatChanged();
    void creatingAgentChanged();
    void pendingFirstMessageChanged();
    void agentsChanged();
    void unreadChanged();
    void teamUnreadChanged();
    void selectedIdChanged();
    void showingMarketplaceChanged();
    void isLoadingChanged();
    void errorChanged();
    void agentActionErrorChanged();
    void deletingAgentIdChanged();
    void onUnauthorizedChanged();
    void pendingHireTeamChanged();
    void pendingHireProjectChanged();
    void pendingCreateProjectChanged();
    void localModelChatIdsChanged();
    void sectionsChanged();
    void allTeamItemsChanged();
    void searchFocusTickChanged();

    // Internal: a list fetch or a project list load has finished (joins waiting callers).
    void agentFetchFinished();
    void projectListLoadFinished();

private:
    enum class Failure { Cancelled, Unauthorized, Other };
    static Failure classify(std::exception_ptr error);
    void signOutOnUnauthorized();
    // A failed request's outcome: nothing for a cancellation, sign-out for 401, otherwise
    // the failure's text through `show`.
    void reportFailure(std::exception_ptr failure, void (AgentListViewModel::*show)(std::optional<QString>));

    QCoro::Task<bool> fetchAgents();
    // Reloads the list after a change was sent. A failure's text is left in `error` (a
    // fetch clears it when it starts) unless the reload fails with a text of its own;
    // 401 signs out and a cancellation does nothing, both without a reload. True when
    // the list was reloaded.
    QCoro::Task<bool> reloadAfterChange(std::exception_ptr failure);
    void setAgents(QList<Agent> agents);
    void setIsLoading(bool on);
    void setDeletingAgentId(std::optional<QString> id);
    void applyUnread(const AgentsListResponse& reply);
    // After a new list: the selection stays while what it names is listed, else the first
    // row (or the first model chat) is selected.
    void keepSelection();
    DirectorySections::Inputs sectionInputs() const;
    void setSections(DirectorySections::Result derived);
    void rememberModelChat(const QString& id);
    void forgetModelChat(const QString& id);
    void storeModelChatIds();

    QCoro::Task<bool> fetchProjects(bool force);
    QCoro::Task<bool> preloadProjectMemberships(bool force);
    // Asks for one project's roster and applies the answer (a cancellation leaves no error);
    // whether it was applied: false for a superseded request or a model already gone.
    QCoro::Task<bool> fetchRoster(QString slug, quint64 seq);
    quint64 beginRosterRequest(const QString& slug);
    bool applyRosterResult(const QString& slug, quint64 seq, const std::optional<QList<ProjectMember>>& members,
                           const std::optional<QString>& error);
    void dropPendingRosterReplies(const QString& slug);
    void storeRoster(const QString& slug, const QList<ProjectMember>& members);
    void recomputeProjectMembershipIndex();
    void setProjects(QList<Project> projects);
    void setProjectsLoaded(bool on);
    void setProjectsLoading(bool on);
    void setProjectRosters(QMap<QString, QList<ProjectMember>> rosters);
    void setProjectRosterLoading(QSet<QString> loading);
    void setProjectRosterErrors(QMap<QString, QString> errors);
    void setExpandedProjects(QSet<QString> expanded);

    // Ended first when the object is destroyed; coroutines check a watch after every await.
    Lifetime m_lifetime;
    AgentService m_svc;
    ProjectService m_projectService;
    NotificationHub* m_hub;
    APIClient* m_api;

    SidebarTab m_tab = SidebarTab::Agents;
    QList<Project> m_projects;
    bool m_projectsLoaded = false;
    bool m_projectsLoading = false;
    std::optional<QString> m_selectedProjectSlug;
    QSet<QString> m_expandedProjects;
    QMap<QString, QList<ProjectMember>> m_projectRosters;
    QSet<QString> m_projectRosterLoading;
    QMap<QString, QString> m_projectRosterErrors;
    std::optional<QString> m_projectActionError;
    QSet<QString> m_projectMemberAgentIDs;
    QSet<QString> m_projectMemberTeamSlugs;
    bool m_creatingProject = false;
    bool m_composingNewChat = false;
    bool m_creatingAgent = true;
    CreateAgentViewModel* m_createFlow;
    std::optional<QString> m_pendingFirstMessage;
    QList<Agent> m_agents;
    // Whether m_agents is in the directory's order (a new chat is put first until the next
    // load): the sections then take its order without checking it.
    bool m_agentsInOrder = true;
    QMap<QString, qint64> m_unread;
    QMap<QString, qint64> m_teamUnread;
    std::optional<QString> m_selectedId;
    bool m_showingMarketplace = false;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    std::optional<QString> m_agentActionError;
    std::optional<QString> m_deletingAgentId;
    std::function<void()> m_onUnauthorized;
    std::optional<Target> m_pendingHireTeam;
    std::optional<Target> m_pendingHireProject;
    std::optional<Target> m_pendingCreateProject;
    QSet<QString> m_localModelChatIds;
    QList<SidebarSection> m_sections;
    QList<SidebarItem> m_allTeamItems;
    int m_searchFocusTick = 0;

    // Joining overlapping agent loads.
    bool m_loadInFlight = false;
    bool m_loadAgainPending = false;
    quint64 m_fetchesStarted = 0;
    quint64 m_fetchesFinished = 0;

    // Joining overlapping project list loads; a forced call during a load queues one more.
    bool m_projectReloadPending = false;
    quint64 m_projectLoadsStarted = 0;
    quint64 m_projectLoadsFinished = 0;

    // Roster requests are numbered. A reply is applied only when it is newer than what
    // the slug holds (a later reply, a roster taken over, or the project's removal).
    quint64 m_rosterSeq = 0;
    QHash<QString, quint64> m_rosterLatest; // newest request started per slug
    QHash<QString, quint64> m_rosterFloor;  // replies numbered up to this are dropped
};
