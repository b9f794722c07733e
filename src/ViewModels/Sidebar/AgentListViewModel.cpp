#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include "Models/Foundation/ErrorText.h"
#include "Models/Teams/GroupSlugTeams.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/APIError.h"
#include "Net/Http/Background.h"
#include "Net/Http/Outcome.h"
#include "Services/Foundation/NotificationHub.h"

#include <QCoroSignal>
#include <QCollator>
#include <QLocale>
#include <QSettings>

#include <algorithm>

namespace {

const QString kModelChat = QStringLiteral("model_chat");
const QString kActive = QStringLiteral("active");
const QString kWorker = QStringLiteral("worker");

bool isTrue(const std::optional<bool>& flag)
{
    return flag.value_or(false);
}

// Shown in the directory: active agents and every team's orchestrator.
bool isVisible(const Agent& agent)
{
    return agent.status == kActive || isTrue(agent.isOrchestrator);
}

// The directory's order: orchestrators first, then pinned agents, then by name.
bool precedes(const QCollator& collator, const Agent& a, const Agent& b)
{
    const bool ao = a.isOrchestrator.value_or(false);
    const bool bo = b.isOrchestrator.value_or(false);
    if (ao != bo)
        return ao;
    const bool ap = a.pinned.value_or(false);
    const bool bp = b.pinned.value_or(false);
    if (ap != bp)
        return ap;
    return collator.compare(a.name, b.name) < 0;
}

QCollator directoryCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// GCC 12 reports a member of the variant's project alternative as maybe uninitialized
// when it inlines the move of an agent item here; it is not (a false report).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// One row per agent, in the directory's order. The agents are pointers into `all`, the
// model's list, and each row shares that list: a directory can hold hundreds of
// thousands of agents, and every list of copies on the way would hold them all once
// more. A list that already is in order (a part of the model's sorted list) is only
// checked.
QList<SidebarItem> sortedAgentItems(const QList<Agent>& all, QList<const Agent*> agents)
{
    const QCollator collator = directoryCollator();
    const auto before = [&collator](const Agent* a, const Agent* b) { return precedes(collator, *a, *b); };
    if (!std::is_sorted(agents.cbegin(), agents.cend(), before))
        std::stable_sort(agents.begin(), agents.end(), before);
    QList<SidebarItem> items;
    items.reserve(agents.size());
    for (const Agent* a : agents)
        items.append(SidebarItem::agent(all, a - all.constData()));
    return items;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

QStringList readStoredIds(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList out;
    for (const QString& id : value.toStringList())
        if (!id.isEmpty())
            out.append(id);
    return out;
}

// The directory with its agents in the directory's order, found off the main thread too: a
// directory may hold hundreds of thousands of agents. applyPrefetched finds the list in order.
QCoro::Task<AgentsListResponse> inDirectoryOrder(QCoro::Task<AgentsListResponse> request, CancellationToken token)
{
    AgentsListResponse reply = co_await std::move(request);
    auto sorting = runInBackground(
        [list = std::move(reply.agents)]() mutable { return AgentListViewModel::sorted(std::move(list)); });
    reply.agents = co_await sorting;
    token.throwIfCancelled();
    co_return reply;
}

} // namespace

// ---- Construction --------------------------------------------------------------------------

AgentListViewModel::AgentListViewModel(QObject* parent)
    : AgentListViewModel(APIClient::shared(), nullptr, parent)
{
}

AgentListViewModel::AgentListViewModel(APIClient& api, NotificationHub* hub, QObject* parent)
    : QObject(parent)
    , m_svc(api)
    , m_projectService(api)
    , m_hub(hub ? hub : &NotificationHub::shared())
    , m_createFlow(new CreateAgentViewModel({&api, m_hub}, this))
{
    const QStringList stored = readStoredIds(QSettings().value(modelChatIdsKey));
    m_localModelChatIds = QSet<QString>(stored.cbegin(), stored.cend());
}

AgentListViewModel::~AgentListViewModel()
{
    // Suspended operations wake up cancelled; they see this and leave the object alone.
    m_lifetime.end();
}

AgentListViewModel::Failure AgentListViewModel::classify(std::exception_ptr error)
{
    if (isCancellation(error))
        return Failure::Cancelled;
    try {
        std::rethrow_exception(error);
    } catch (const APIError& e) {
        if (e.kind() == APIError::Kind::Unauthorized)
            return Failure::Unauthorized;
    } catch (...) {
    }
    return Failure::Other;
}

void AgentListViewModel::reportFailure(std::exception_ptr failure, void (AgentListViewModel::*show)(std::optional<QString>))
{
    switch (classify(failure)) {
    case Failure::Cancelled:
        break;
    case Failure::Unauthorized:
        signOutOnUnauthorized();
        break;
    case Failure::Other:
        (this->*show)(ErrorText::message(failure));
        break;
    }
}

void AgentListViewModel::signOutOnUnauthorized()
{
    if (m_onUnauthorized) {
        const auto callback = m_onUnauthorized; // it may replace itself
        callback();
    }
}

// ---- Setters -------------------------------------------------------------------------------

void AgentListViewModel::setTab(SidebarTab tab)
{
    if (changes(m_tab, tab))
        Q_EMIT tabChanged();
}

void AgentListViewModel::setSelectedProjectSlug(std::optional<QString> slug)
{
    if (changes(m_selectedProjectSlug, std::move(slug)))
        Q_EMIT selectedProjectSlugChanged();
}

void AgentListViewModel::setProjectActionError(std::optional<QString> text)
{
    if (changes(m_projectActionError, std::move(text)))
        Q_EMIT projectActionErrorChanged();
}

void AgentListViewModel::setCreatingProject(bool on)
{
    if (changes(m_creatingProject, on))
        Q_EMIT creatingProjectChanged();
}

void AgentListViewModel::setComposingNewChat(bool on)
{
    if (changes(m_composingNewChat, on))
        Q_EMIT composingNewChatChanged();
}

void AgentListViewModel::setCreatingAgent(bool on)
{
    if (changes(m_creatingAgent, on))
        Q_EMIT creatingAgentChanged();
}

void AgentListViewModel::setPendingFirstMessage(std::optional<QString> text)
{
    if (changes(m_pendingFirstMessage, std::move(text)))
        Q_EMIT pendingFirstMessageChanged();
}

void AgentListViewModel::setSelectedId(std::optional<QString> id)
{
    if (!changes(m_selectedId, std::move(id)))
        return;
    Q_EMIT selectedIdChanged();
    if (m_showingMarketplace)
        setShowingMarketplace(false);
}

void AgentListViewModel::setShowingMarketplace(bool on)
{
    if (changes(m_showingMarketplace, on))
        Q_EMIT showingMarketplaceChanged();
}

void AgentListViewModel::setError(std::optional<QString> text)
{
    if (changes(m_error, std::move(text)))
        Q_EMIT errorChanged();
}

void AgentListViewModel::setAgentActionError(std::optional<QString> text)
{
    if (changes(m_agentActionError, std::move(text)))
        Q_EMIT agentActionErrorChanged();
}

void AgentListViewModel::setDeletingAgentId(std::optional<QString> id)
{
    if (changes(m_deletingAgentId, std::move(id)))
        Q_EMIT deletingAgentIdChanged();
}

void AgentListViewModel::setOnUnauthorized(std::function<void()> callback)
{
    m_onUnauthorized = std::move(callback);
    Q_EMIT onUnauthorizedChanged();
}

void AgentListViewModel::setPendingHireTeam(std::optional<Target> target)
{
    m_pendingHireTeam = std::move(target);
    Q_EMIT pendingHireTeamChanged();
}

void AgentListViewModel::setPendingHireProject(std::optional<Target> target)
{
    m_pendingHireProject = std::move(target);
    Q_EMIT pendingHireProjectChanged();
}

void AgentListViewModel::setPendingCreateProject(std::optional<Target> target)
{
    m_pendingCreateProject = std::move(target);
    Q_EMIT pendingCreateProjectChanged();
}

void AgentListViewModel::setSearchFocusTick(int tick)
{
    if (changes(m_searchFocusTick, tick))
        Q_EMIT searchFocusTickChanged();
}

void AgentListViewModel::setAgents(QList<Agent> agents)
{
    if (changes(m_agents, std::move(agents)))
        Q_EMIT agentsChanged();
}

void AgentListViewModel::setIsLoading(bool on)
{
    if (changes(m_isLoading, on))
        Q_EMIT isLoadingChanged();
}

void AgentListViewModel::setProjects(QList<Project> projects)
{
    if (changes(m_projects, std::move(projects)))
        Q_EMIT projectsChanged();
}

void AgentListViewModel::setProjectsLoaded(bool on)
{
    if (changes(m_projectsLoaded, on))
        Q_EMIT projectsLoadedChanged();
}

void AgentListViewModel::setProjectsLoading(bool on)
{
    if (changes(m_projectsLoading, on))
        Q_EMIT projectsLoadingChanged();
}

void AgentListViewModel::setProjectRosters(QMap<QString, QList<ProjectMember>> rosters)
{
    if (changes(m_projectRosters, std::move(rosters)))
        Q_EMIT projectRostersChanged();
}

void AgentListViewModel::setProjectRosterLoading(QSet<QString> loading)
{
    if (changes(m_projectRosterLoading, std::move(loading)))
        Q_EMIT projectRosterLoadingChanged();
}

void AgentListViewModel::setProjectRosterErrors(QMap<QString, QString> errors)
{
    if (changes(m_projectRosterErrors, std::move(errors)))
        Q_EMIT projectRosterErrorsChanged();
}

void AgentListViewModel::setExpandedProjects(QSet<QString> expanded)
{
    if (changes(m_expandedProjects, std::move(expanded)))
        Q_EMIT expandedProjectsChanged();
}

// ---- Agent list ----------------------------------------------------------------------------

QCoro::Task<void> AgentListViewModel::load()
{
    if (m_loadInFlight) {
        // Join the running loop, but only return after a fetch that starts after this
        // call: what the caller changed before calling must be in the list it sees.
        m_loadAgainPending = true;
        const quint64 target = m_fetchesStarted + 1;
        while (m_fetchesFinished < target)
            co_await qCoro(this, &AgentListViewModel::agentFetchFinished);
        co_return;
    }
    m_loadInFlight = true;
    for (;;) {
        m_loadAgainPending = false;
        if (!co_await fetchAgents())
            co_return; // the directory is gone
        const bool again = m_loadAgainPending;
        if (!again)
            m_loadInFlight = false;
        Q_EMIT agentFetchFinished();
        if (!again)
            co_return;
    }
}

QCoro::Task<bool> AgentListViewModel::fetchAgents()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    ++m_fetchesStarted;
    setIsLoading(true);
    setError(std::nullopt);
    const CancellationToken token = m_lifetime.token();
    auto request = inDirectoryOrder(m_svc.list(token), token);
    const Outcome<AgentsListResponse> reply = co_await attempt(std::move(request));
    if (!watch)
        co_return false;
    if (reply) {
        applyPrefetched(*reply);
    } else {
        reportFailure(reply.failure, &AgentListViewModel::setError);
    }
    setIsLoading(false);
    ++m_fetchesFinished;
    co_return true;
}

QList<Agent> AgentListViewModel::sorted(QList<Agent> agents)
{
    const QCollator collator = directoryCollator();
    const auto before = [&collator](const Agent& a, const Agent& b) { return precedes(collator, a, b); };
    // A list in order stays as it is and is not copied (the list the load sorted off the
    // main thread).
    if (!std::is_sorted(agents.cbegin(), agents.cend(), before))
        std::stable_sort(agents.begin(), agents.end(), before);
    return agents;
}

void AgentListViewModel::applyPrefetched(const AgentsListResponse& reply)
{
    setAgents(sorted(reply.agents));
    const auto unread = reply.unread.value_or(QMap<QString, qint64>{});
    if (changes(m_unread, unread))
        Q_EMIT unreadChanged();
    const auto teamUnread = reply.orchestratorUnread.value_or(QMap<QString, qint64>{});
    if (changes(m_teamUnread, teamUnread))
        Q_EMIT teamUnreadChanged();
    recomputeSections();

    if (m_selectedId) {
        const QString& selected = *m_selectedId;
        const bool stillThere = std::any_of(m_agents.cbegin(), m_agents.cend(),
                                            [&selected](const Agent& a) { return isVisible(a) && a.id == selected; })
            || std::any_of(m_allTeamItems.cbegin(), m_allTeamItems.cend(),
                           [&selected](const SidebarItem& team) { return team.id() == selected; });
        if (stillThere)
            return;
    }
    // The first row of the sections, else the first model chat, else nothing.
    for (const SidebarSection& section : m_sections)
        if (!section.items.isEmpty()) {
            setSelectedId(section.items.first().id());
            return;
        }
    const QList<Agent> chats = modelChatAgents();
    setSelectedId(chats.isEmpty() ? std::nullopt : std::optional<QString>(chats.first().id));
}

qint64 AgentListViewModel::unread(const SidebarItem& item) const
{
    if (const Agent* a = item.agent())
        return m_unread.value(a->id, 0);
    if (const SidebarItem::Team* t = item.team())
        return m_teamUnread.value(t->slug, 0);
    return 0;
}

// ---- Sections and model chats --------------------------------------------------------------

QList<Agent> AgentListViewModel::visibleAgents() const
{
    QList<Agent> out;
    for (const Agent& a : m_agents)
        if (isVisible(a))
            out.append(a);
    return out;
}

bool AgentListViewModel::isModelChat(const Agent& agent) const
{
    // Some replies mark a model chat by its preset kind, others by its agent type.
    return agent.presetKind == kModelChat || agent.agentType == kModelChat || m_localModelChatIds.contains(agent.id);
}

QList<Agent> AgentListViewModel::modelChatAgents() const
{
    QList<Agent> out;
    for (const Agent& a : m_agents)
        if (isVisible(a) && isModelChat(a))
            out.append(a);
    return out;
}

QList<SidebarItem> AgentListViewModel::teamItems(const QList<Agent>& grouped) const
{
    QStringList labels;
    for (const Agent& a : grouped)
        if (!labels.contains(*a.agentGroup))
            labels.append(*a.agentGroup);

    QList<SidebarItem> items;
    for (const QString& label : labels) {
        QList<Agent> members;
        for (const Agent& a : grouped)
            if (*a.agentGroup == label)
                members.append(a);
        const std::optional<QString> teamSlug = GroupSlug::teamSlug(label);
        if (!teamSlug)
            continue;
        const QString& slug = *teamSlug;
        const QString suffix = QLatin1Char('-') + slug;
        const bool named = std::all_of(members.cbegin(), members.cend(),
                                       [&suffix](const Agent& m) { return m.name.toLower().endsWith(suffix); });
        if (!named)
            continue;
        items.append(SidebarItem::team(slug, label, std::move(members)));
    }
    return items;
}

void AgentListViewModel::recomputeSections()
{
    // Pointers into m_agents until the rows are made (see sortedAgentItems); read without
    // detaching it from the reply it shares.
    const QList<Agent>& all = m_agents;
    QList<const Agent*> directory;
    for (const Agent& a : all)
        if (isVisible(a) && !isTrue(a.isOrchestrator) && !isModelChat(a))
            directory.append(&a);

    QList<Agent> grouped;
    for (const Agent* a : directory)
        if (a->agentGroup && !a->agentGroup->isEmpty())
            grouped.append(*a);

    m_allTeamItems = teamItems(grouped);
    Q_EMIT allTeamItemsChanged();

    QSet<QString> teamMembers;
    for (const SidebarItem& item : m_allTeamItems)
        for (const Agent& m : item.team()->members)
            teamMembers.insert(m.id);

    QList<const Agent*> listed;
    for (const Agent* a : directory)
        if (!m_projectMemberAgentIDs.contains(a->id))
            listed.append(a);

    if (listed.isEmpty()) {
        m_sections.clear();
        Q_EMIT sectionsChanged();
        return;
    }

    QList<SidebarItem> pinnedTeams;
    QList<SidebarItem> otherTeams;
    for (const SidebarItem& item : m_allTeamItems) {
        const SidebarItem::Team* team = item.team();
        if (m_projectMemberTeamSlugs.contains(team->slug))
            continue;
        const bool allPinned = std::all_of(team->members.cbegin(), team->members.cend(),
                                           [](const Agent& m) { return isTrue(m.pinned); });
        (allPinned ? pinnedTeams : otherTeams).append(item);
    }

    QList<const Agent*> employees;
    QList<const Agent*> workers;
    for (const Agent* a : listed) {
        if (teamMembers.contains(a->id))
            continue;
        (a->agentType == kWorker ? workers : employees).append(a);
    }

    QList<SidebarSection> sections;
    sections.append(SidebarSection{QStringLiteral("__teams"), QStringLiteral("Teams"), pinnedTeams + otherTeams});
    sections.append(
        SidebarSection{QStringLiteral("__employees"), QStringLiteral("Employees"), sortedAgentItems(all, std::move(employees))});
    sections.append(
        SidebarSection{QStringLiteral("__workflow"), QStringLiteral("Workflow"), sortedAgentItems(all, std::move(workers))});
    m_sections = std::move(sections);
    Q_EMIT sectionsChanged();
}

QList<SidebarSection> AgentListViewModel::tabbedSections() const
{
    switch (m_tab) {
    case SidebarTab::Chat: {
        const QList<Agent> chats = modelChatAgents();
        if (chats.isEmpty())
            return {};
        QList<SidebarItem> items;
        for (const Agent& a : chats)
            items.append(SidebarItem::agent(a));
        return {SidebarSection{QStringLiteral("__chats"), QStringLiteral("Chats"), items}};
    }
    case SidebarTab::Agents:
        return m_sections;
    case SidebarTab::Projects: {
        if (m_projects.isEmpty())
            return {};
        QList<SidebarItem> items;
        for (const Project& p : m_projects)
            items.append(SidebarItem::project(p));
        return {SidebarSection{QStringLiteral("__projects"), QStringLiteral("Projects"), items}};
    }
    }
    return {};
}

void AgentListViewModel::storeModelChatIds()
{
    QStringList ids(m_localModelChatIds.cbegin(), m_localModelChatIds.cend());
    ids.sort();
    QSettings().setValue(modelChatIdsKey, ids);
}

void AgentListViewModel::rememberModelChat(const QString& id)
{
    if (!m_localModelChatIds.contains(id)) {
        m_localModelChatIds.insert(id);
        Q_EMIT localModelChatIdsChanged();
    }
    storeModelChatIds();
    recomputeSections();
}

void AgentListViewModel::forgetModelChat(const QString& id)
{
    if (m_localModelChatIds.remove(id))
        Q_EMIT localModelChatIdsChanged();
    storeModelChatIds();
    recomputeSections();
}
