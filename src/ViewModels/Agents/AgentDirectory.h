#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/Agent.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Models/Agents/BrainModel.h"
#include "Models/Agents/ChatBackend.h"
#include "Models/Agents/DirectorySections.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/ProjectMemberCandidates.h"
#include "Models/Agents/SidebarItem.h"
#include "Models/Agents/SidebarSection.h"
#include "Services/Agents/AgentService.h"
#include "Services/Agents/ProjectDirectoryService.h"
#include "Services/Teams/TeamService.h"
#include "ViewModels/Agents/DirectoryPreferences.h"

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

class NotificationHub;
class TeamMenuViewModel;

// The signed-in user's employees, teams and projects, one per main window: the agents
// (employees, workers, model chats and team orchestrators) with their unread counts, the
// teams their group labels form and the sections they fall into, the projects with their
// participants, the edits that change any of these, and the error and busy state of all
// of them. What is selected or shown is not kept here. Main thread only.
//
// Every field notifies through its own change signal, only when the value changes,
// except `sections`, `allTeamItems` and the unread maps written by `clearUnread`, which
// notify on every write.
//
// Requests are started with the object's own cancellation token; destroying the object
// cancels them and no reply is applied afterwards. A cancelled request shows no text.
class AgentDirectory : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool projectsLoaded READ projectsLoaded NOTIFY projectsLoadedChanged)
    Q_PROPERTY(bool projectsLoading READ projectsLoading NOTIFY projectsLoadingChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    // What the directory calls: the services over the session's client, the hub it posts
    // to, and the maker of a team's menu model (the team's slug), through which a member
    // is changed.
    struct Services {
        AgentService agents;
        ProjectDirectoryService projects;
        TeamService teams;
        NotificationHub* hub = nullptr;
        std::function<std::unique_ptr<TeamMenuViewModel>(const QString& slug)> teamMenu;
    };

    // A team or project that a hire or a creation is meant for.
    struct Target {
        QString slug;
        QString label;
        bool operator==(const Target&) const = default;
    };

    // The preference that keeps the model chats created on this installation.
    static inline const QString modelChatIdsKey = DirectoryPreferences::modelChatIds().key();

    explicit AgentDirectory(Services services, QObject* parent = nullptr);
    ~AgentDirectory() override;

    // ---- State --------------------------------------------------------------------------

    const QList<Agent>& agents() const { return m_agents; }
    const QMap<QString, qint64>& unread() const { return m_unread; }
    const QMap<QString, qint64>& teamUnread() const { return m_teamUnread; }
    const QSet<QString>& localModelChatIds() const { return m_localModelChatIds; }

    // The sections of the employees and every team formed from group labels (teams that
    // belong to a project included). Written only by recomputeSections and a load.
    const QList<SidebarSection>& sections() const { return m_sections; }
    const QList<SidebarItem>& allTeamItems() const { return m_allTeamItems; }

    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }
    void setError(std::optional<QString> text);
    const std::optional<QString>& agentActionError() const { return m_agentActionError; }
    void setAgentActionError(std::optional<QString> text);
    const std::optional<QString>& deletingAgentId() const { return m_deletingAgentId; }

    const QList<Project>& projects() const { return m_projects; }
    bool projectsLoaded() const { return m_projectsLoaded; }
    bool projectsLoading() const { return m_projectsLoading; }
    const QMap<QString, QList<ProjectMember>>& projectRosters() const { return m_projectRosters; }
    const QSet<QString>& projectRosterLoading() const { return m_projectRosterLoading; }
    const QMap<QString, QString>& projectRosterErrors() const { return m_projectRosterErrors; }
    const std::optional<QString>& projectActionError() const { return m_projectActionError; }
    void setProjectActionError(std::optional<QString> text);
    const QSet<QString>& projectMemberAgentIDs() const { return m_projectMemberAgentIDs; }
    const QSet<QString>& projectMemberTeamSlugs() const { return m_projectMemberTeamSlugs; }

    // Called when the service answers that the sign-in has expired.
    const std::function<void()>& onUnauthorized() const { return m_onUnauthorized; }
    void setOnUnauthorized(std::function<void()> callback);

    // ---- Lookups ------------------------------------------------------------------------

    // Agents that are active, and orchestrators whatever their status.
    QList<Agent> visibleAgents() const;
    // Visible agents that are model chats, in directory order.
    QList<Agent> modelChatAgents() const;
    // A model chat: preset kind or agent type "model_chat", or remembered on this installation.
    bool isModelChat(const Agent& agent) const;
    std::optional<Agent> orchestratorAgent() const;
    // The conversation a sidebar item's identity names (an agent's id or "team:" + slug),
    // while the directory lists it.
    std::optional<ChatBackend> backend(const QString& itemId) const;
    // Whether the identity names an agent shown in the directory or one of its teams.
    bool lists(const QString& itemId) const;
    ProjectMemberCandidates::Result memberCandidates(const QString& projectSlug) const;

    // The agent order: orchestrators, then pinned, then names under the user's locale
    // (case-insensitive); stable.
    static QList<Agent> sorted(QList<Agent> agents);

    // ---- Agent list ---------------------------------------------------------------------

    // Brings the agents, unread counts and sections up to date. A call made while a load
    // runs asks for one more fetch and returns when a fetch that began after the call has
    // finished. Never fails.
    QCoro::Task<void> load();
    // Applies a list reply at once.
    void applyPrefetched(const AgentsListResponse& reply);
    // Applies a list reply (the start-up prefetch, or a fetch's reply) once it is put in
    // order and derived into its sections off the main thread.
    QCoro::Task<void> applyFetched(AgentsListResponse reply);
    void recomputeSections();
    void clearUnread(const QString& backendId);

    // ---- Agent and chat operations (never fail; failures end in the error texts) --------

    // Creates a model chat named after its first message and lists it first; its id, or
    // nothing when the service refused it. The list is then reloaded in the background.
    QCoro::Task<std::optional<QString>> createModelChat(std::optional<BrainModel> brain, QString firstMessage);
    QCoro::Task<void> rename(QString id, QString newName);
    // Takes the chat off the list at once, then archives it.
    QCoro::Task<void> deleteChat(QString id);
    QCoro::Task<void> deleteAgent(QString id);
    // Asks the service to generate an employee from the brief into the team (this can
    // take minutes), reloads the list and posts "orvn.agentsChanged". A failure's text
    // goes to `error` and the list is still reloaded; 401 signs out instead.
    QCoro::Task<void> addTeamMember(QString teamSlug, QString brief);
    // Reloads, then moves the hired employee into the team (renaming it to its team
    // handle) unless it already is there, and reloads again. Never fails.
    QCoro::Task<void> attachHiredAgent(QString id, Target team);
    // The name of a new model chat: the first non-empty line of its first message.
    static QString chatTitle(const QString& firstMessage);

    // ---- Team members -------------------------------------------------------------------

    // One change to a team member through the team's menu model ("remove", …), then the
    // list reloaded. Never fails.
    QCoro::Task<void> teamMemberAction(QString teamSlug, QString agentId, QString action);
    // Renames a member to a new team handle, then reloads the list. Never fails.
    QCoro::Task<void> renameTeamMember(QString teamSlug, QString agentId, QString handle);

    // ---- Projects -----------------------------------------------------------------------

    // Loads the project list once (again with force) and then every roster in parallel.
    // A call without force while a load runs returns at once; a forced call then queues
    // one more load and returns when a load that began after it has finished.
    QCoro::Task<void> loadProjects(bool force);
    QCoro::Task<void> loadProjectRoster(QString slug, bool force);
    void setProjectRoster(const QString& slug, const QList<ProjectMember>& members);
    void setProject(const Project& project);
    QCoro::Task<void> renameProject(QString slug, QString newLabel);
    // True when the project was deleted.
    QCoro::Task<bool> deleteProject(QString slug);
    void removeProjectLocally(const QString& slug);

Q_SIGNALS:
    void agentsChanged();
    void unreadChanged();
    void teamUnreadChanged();
    void isLoadingChanged();
    void errorChanged();
    void agentActionErrorChanged();
    void deletingAgentIdChanged();
    void onUnauthorizedChanged();
    void localModelChatIdsChanged();
    void sectionsChanged();
    void allTeamItemsChanged();
    void projectsChanged();
    void projectsLoadedChanged();
    void projectsLoadingChanged();
    void projectRostersChanged();
    void projectRosterLoadingChanged();
    void projectRosterErrorsChanged();
    void projectActionErrorChanged();
    void projectMemberAgentIDsChanged();
    void projectMemberTeamSlugsChanged();

    // A list reply was applied: what names an item may have gone.
    void listApplied();
    // A model chat was taken off the list (before it is archived).
    void chatRemoved(const QString& id);
    // An employee was deleted by the service and taken off the list.
    void agentDeleted(const QString& id);
    // A project was taken off the list.
    void projectRemoved(const QString& slug);

    // Internal: a list fetch or a project list load has finished (joins waiting callers).
    void agentFetchFinished();
    void projectListLoadFinished();

private:
    enum class Failure { Cancelled, Unauthorized, Other };
    static Failure classify(std::exception_ptr error);
    void signOutOnUnauthorized();
    // A failed request's outcome: nothing for a cancellation, sign-out for 401, otherwise
    // the failure's text through `show`.
    void reportFailure(std::exception_ptr failure, void (AgentDirectory::*show)(std::optional<QString>));

    QCoro::Task<bool> fetchAgents();
    // Reloads the list after a change was sent. A failure's text is left in `error` (a
    // fetch clears it when it starts) unless the reload fails with a text of its own;
    // 401 signs out and a cancellation does nothing, both without a reload. True when
    // the list was reloaded.
    QCoro::Task<bool> reloadAfterChange(std::exception_ptr failure);
    QCoro::Task<void> changeTeam(QString slug, std::function<QCoro::Task<void>(TeamMenuViewModel&)> change);
    void setAgents(QList<Agent> agents);
    void setIsLoading(bool on);
    void setDeletingAgentId(std::optional<QString> id);
    void applyUnread(const AgentsListResponse& reply);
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

    // Ended first when the object is destroyed; coroutines check a watch after every await.
    Lifetime m_lifetime;
    Services m_services;
    NotificationHub* m_hub;

    QList<Agent> m_agents;
    // Whether m_agents is in the directory's order (a new chat is put first until the next
    // load): the sections then take its order without checking it.
    bool m_agentsInOrder = true;
    QMap<QString, qint64> m_unread;
    QMap<QString, qint64> m_teamUnread;
    QSet<QString> m_localModelChatIds;
    QList<SidebarSection> m_sections;
    QList<SidebarItem> m_allTeamItems;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    std::optional<QString> m_agentActionError;
    std::optional<QString> m_deletingAgentId;
    std::function<void()> m_onUnauthorized;

    QList<Project> m_projects;
    bool m_projectsLoaded = false;
    bool m_projectsLoading = false;
    QMap<QString, QList<ProjectMember>> m_projectRosters;
    QSet<QString> m_projectRosterLoading;
    QMap<QString, QString> m_projectRosterErrors;
    std::optional<QString> m_projectActionError;
    QSet<QString> m_projectMemberAgentIDs;
    QSet<QString> m_projectMemberTeamSlugs;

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
