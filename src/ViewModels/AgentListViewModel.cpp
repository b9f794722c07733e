#include "ViewModels/AgentListViewModel.h"
#include "ViewModels/PropertyChange.h"

#include "Models/ErrorText.h"
#include "Models/GroupSlugTeams.h"
#include "Models/MemberDisplayName.h"
#include "Models/ProjectListResponse.h"
#include "Net/APIClient.h"
#include "Net/APIError.h"
#include "Services/NotificationHub.h"
#include "Services/NotificationNames.h"
#include "Services/TeamService.h"

#include <QCoroSignal>
#include <QCollator>
#include <QLocale>
#include <QSettings>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

const QString kModelChat = QStringLiteral("model_chat");
const QString kActive = QStringLiteral("active");
const QString kWorker = QStringLiteral("worker");
const QString kTeamPrefix = QStringLiteral("team:");

bool isTrue(const std::optional<bool>& flag)
{
    return flag.value_or(false);
}

// The first `count` user-perceived characters of a text.
QString leftGraphemes(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

int graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

// Blanks and tabs: horizontal white space, not line breaks.
bool isHorizontalSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimHorizontal(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isHorizontalSpace(text.at(begin)))
        ++begin;
    while (end > begin && isHorizontalSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: // line feed
    case 0x000B: // vertical tab
    case 0x000C: // form feed
    case 0x000D: // carriage return
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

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
    *m_alive = false;
    m_life.cancel();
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
    const auto alive = m_alive;
    ++m_fetchesStarted;
    setIsLoading(true);
    setError(std::nullopt);
    APIClient* api = &m_svc.api();
    const CancellationToken token = m_life.token();
    QueryItems query;
    query.append(QueryItem{QStringLiteral("include_activity"), QStringLiteral("1")});
    std::optional<AgentsListResponse> reply;
    std::exception_ptr failure;
    try {
        reply = co_await api->get<AgentsListResponse>(QStringLiteral("api/v2/custom-agents"), std::move(query), token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return false;
    if (reply) {
        applyPrefetched(*reply);
    } else {
        switch (classify(failure)) {
        case Failure::Cancelled:
            break;
        case Failure::Unauthorized:
            signOutOnUnauthorized();
            break;
        case Failure::Other:
            setError(ErrorText::message(failure));
            break;
        }
    }
    setIsLoading(false);
    ++m_fetchesFinished;
    co_return true;
}

QList<Agent> AgentListViewModel::sorted(QList<Agent> agents)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(agents.begin(), agents.end(), [&collator](const Agent& a, const Agent& b) {
        const bool ao = isTrue(a.isOrchestrator);
        const bool bo = isTrue(b.isOrchestrator);
        if (ao != bo)
            return ao;
        const bool ap = isTrue(a.pinned);
        const bool bp = isTrue(b.pinned);
        if (ap != bp)
            return ap;
        return collator.compare(a.name, b.name) < 0;
    });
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

    QStringList ordered;
    for (const SidebarSection& section : m_sections)
        for (const SidebarItem& item : section.items)
            ordered.append(item.id());
    for (const Agent& chat : modelChatAgents())
        ordered.append(chat.id);

    QSet<QString> valid;
    for (const Agent& a : visibleAgents())
        valid.insert(a.id);
    for (const SidebarItem& team : m_allTeamItems)
        valid.insert(team.id());

    if (m_selectedId && valid.contains(*m_selectedId))
        return;
    setSelectedId(ordered.isEmpty() ? std::nullopt : std::optional<QString>(ordered.first()));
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
        if (a.status == kActive || isTrue(a.isOrchestrator))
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
    for (const Agent& a : visibleAgents())
        if (isModelChat(a))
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
        const std::optional<QString> clean = GroupSlug::normalize(label);
        if (!clean)
            continue;
        const QString slug = GroupSlug::slug(*clean);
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
    QList<Agent> directory;
    for (const Agent& a : visibleAgents())
        if (!isTrue(a.isOrchestrator) && !isModelChat(a))
            directory.append(a);

    QList<Agent> grouped;
    for (const Agent& a : directory)
        if (a.agentGroup && !a.agentGroup->isEmpty())
            grouped.append(a);

    m_allTeamItems = teamItems(grouped);
    Q_EMIT allTeamItemsChanged();

    QSet<QString> teamMembers;
    for (const SidebarItem& item : m_allTeamItems)
        for (const Agent& m : item.team()->members)
            teamMembers.insert(m.id);

    QList<Agent> listed;
    for (const Agent& a : directory)
        if (!m_projectMemberAgentIDs.contains(a.id))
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

    QList<Agent> employees;
    QList<Agent> workers;
    for (const Agent& a : listed) {
        if (teamMembers.contains(a.id))
            continue;
        (a.agentType == kWorker ? workers : employees).append(a);
    }

    auto agentItems = [](const QList<Agent>& agents) {
        QList<SidebarItem> items;
        for (const Agent& a : sorted(agents))
            items.append(SidebarItem::agent(a));
        return items;
    };

    m_sections = {
        SidebarSection{QStringLiteral("__teams"), QStringLiteral("Teams"), pinnedTeams + otherTeams},
        SidebarSection{QStringLiteral("__employees"), QStringLiteral("Employees"), agentItems(employees)},
        SidebarSection{QStringLiteral("__workflow"), QStringLiteral("Workflow"), agentItems(workers)},
    };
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

// ---- Selection and detail routing ----------------------------------------------------------

void AgentListViewModel::closeDetailScreens()
{
    setCreatingAgent(false);
    setCreatingProject(false);
    setComposingNewChat(false);
    setShowingMarketplace(false);
    setSelectedProjectSlug(std::nullopt);
}

void AgentListViewModel::selectTab(SidebarTab tab)
{
    setTab(tab);
    switch (tab) {
    case SidebarTab::Chat:
        closeDetailScreens();
        setComposingNewChat(true);
        break;
    case SidebarTab::Agents:
        startCreateAgent(CreateAgentViewModel::Kind::Solo);
        break;
    case SidebarTab::Projects:
        closeDetailScreens();
        setCreatingProject(true);
        break;
    }
}

void AgentListViewModel::startCreateAgent(CreateAgentViewModel::Kind kind)
{
    CreateAgentViewModel& flow = *m_createFlow;
    if (!flow.inProgress()) {
        setPendingCreateProject(std::nullopt);
        flow.setProjectSlug(std::nullopt);
    }
    if (flow.step() == CreateAgentViewModel::Step::Done)
        flow.reset();
    if (flow.step() == CreateAgentViewModel::Step::Describe && flow.kind() != kind)
        flow.setKind(kind);
    closeDetailScreens();
    setCreatingAgent(true);
}

void AgentListViewModel::startCreateAgentForProject(const QString& slug, const QString& label)
{
    CreateAgentViewModel& flow = *m_createFlow;
    if (!flow.inProgress()) {
        if (flow.step() == CreateAgentViewModel::Step::Done)
            flow.reset();
        if (flow.kind() != CreateAgentViewModel::Kind::Solo)
            flow.setKind(CreateAgentViewModel::Kind::Solo);
        flow.setProjectSlug(slug);
        setPendingHireTeam(std::nullopt);
        setPendingHireProject(std::nullopt);
        setPendingCreateProject(Target{slug, label});
    } else if (!m_pendingCreateProject || m_pendingCreateProject->slug != slug) {
        setProjectActionError(QStringLiteral("Finish the current employee creation before starting one for ") + label
                              + QLatin1Char('.'));
    }
    closeDetailScreens();
    setCreatingAgent(true);
}

void AgentListViewModel::closeCreateAgent()
{
    setCreatingAgent(false);
    if (!m_createFlow->inProgress()) {
        setPendingCreateProject(std::nullopt);
        m_createFlow->setProjectSlug(std::nullopt);
    }
}

void AgentListViewModel::clearUnread(const QString& backendId)
{
    if (backendId.startsWith(kTeamPrefix)) {
        m_teamUnread.insert(backendId.mid(kTeamPrefix.size()), 0);
        Q_EMIT teamUnreadChanged();
    } else {
        m_unread.insert(backendId, 0);
        Q_EMIT unreadChanged();
    }
}

std::optional<ChatBackend> AgentListViewModel::selectedBackend() const
{
    if (!m_selectedId)
        return std::nullopt;
    if (m_selectedId->startsWith(kTeamPrefix)) {
        const QString slug = m_selectedId->mid(kTeamPrefix.size());
        for (const SidebarItem& item : m_allTeamItems) {
            const SidebarItem::Team* team = item.team();
            if (!team || team->slug != slug)
                continue;
            std::optional<QString> avatar;
            if (!team->members.isEmpty())
                avatar = team->members.first().avatarUrl;
            return ChatBackend::team(team->slug, team->label, avatar);
        }
        return std::nullopt;
    }
    for (const Agent& a : m_agents)
        if (a.id == *m_selectedId)
            return ChatBackend::agent(a);
    return std::nullopt;
}

std::optional<ChatBackend> AgentListViewModel::defaultBackend() const
{
    switch (m_tab) {
    case SidebarTab::Chat: {
        const QList<Agent> chats = modelChatAgents();
        if (chats.isEmpty())
            return std::nullopt;
        return ChatBackend::agent(chats.first());
    }
    case SidebarTab::Agents: {
        for (const SidebarSection& section : m_sections) {
            if (section.items.isEmpty())
                continue;
            const SidebarItem& first = section.items.first();
            if (const Agent* a = first.agent())
                return ChatBackend::agent(*a);
            if (const SidebarItem::Team* t = first.team()) {
                std::optional<QString> avatar;
                if (!t->members.isEmpty())
                    avatar = t->members.first().avatarUrl;
                return ChatBackend::team(t->slug, t->label, avatar);
            }
        }
        for (const Agent& a : visibleAgents())
            if (!isTrue(a.isOrchestrator) && !isModelChat(a) && !m_projectMemberAgentIDs.contains(a.id))
                return ChatBackend::agent(a);
        return std::nullopt;
    }
    case SidebarTab::Projects:
        return std::nullopt;
    }
    return std::nullopt;
}

AgentListViewModel::DetailScreen AgentListViewModel::detailScreen() const
{
    if (m_creatingProject)
        return DetailScreen::CreateProject;
    if (m_selectedProjectSlug)
        return DetailScreen::Project;
    if (m_creatingAgent)
        return DetailScreen::CreateAgent;
    if (m_composingNewChat)
        return DetailScreen::NewChat;
    if (m_showingMarketplace)
        return DetailScreen::Marketplace;
    return detailBackend() ? DetailScreen::Conversation : DetailScreen::None;
}

std::optional<ChatBackend> AgentListViewModel::detailBackend() const
{
    if (auto selected = selectedBackend())
        return selected;
    return defaultBackend();
}

std::optional<Agent> AgentListViewModel::orchestratorAgent() const
{
    for (const Agent& a : visibleAgents())
        if (isTrue(a.isOrchestrator))
            return a;
    return std::nullopt;
}

ProjectMemberCandidates::Result AgentListViewModel::memberCandidates(const QString& projectSlug) const
{
    return ProjectMemberCandidates::build(projectSlug, visibleAgents(), m_allTeamItems, m_projectRosters, m_projects,
                                          [this](const Agent& a) { return !isModelChat(a); });
}

QCoro::Task<void> AgentListViewModel::attachHiredAgent(QString id, Target team)
{
    const auto alive = m_alive;
    co_await load();
    if (!*alive)
        co_return;

    std::optional<Agent> agent;
    for (const Agent& a : m_agents)
        if (a.id == id) {
            agent = a;
            break;
        }
    if (!agent)
        co_return;

    if (agent->agentGroup && !agent->agentGroup->isEmpty()) {
        const std::optional<QString> current = GroupSlug::normalize(*agent->agentGroup);
        if (current && GroupSlug::slug(*current) == team.slug)
            co_return;
        setError(memberDisplayName(agent->name, team.slug) + QStringLiteral(" already works in ") + *agent->agentGroup
                 + QStringLiteral(" \u2014 move it out of that team first."));
        co_return;
    }

    const QString base = GroupSlug::slug(agent->name);
    if (base.isEmpty())
        co_return;
    const QString suffix = QLatin1Char('-') + team.slug;
    const QString handle = base.endsWith(suffix) && base.size() > suffix.size() ? base : base + suffix;

    JSONObject body;
    body.insert(QStringLiteral("name"), handle);
    body.insert(QStringLiteral("agent_group"), team.label);
    const AgentService svc = m_svc;
    try {
        co_await svc.patch(id, std::move(body), m_life.token());
    } catch (...) {
        // The reload below shows the employee as the service holds it.
    }
    if (!*alive)
        co_return;
    co_await load();
}

// ---- Agent and chat operations -------------------------------------------------------------

QString AgentListViewModel::chatTitle(const QString& firstMessage)
{
    QString line;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= firstMessage.size(); ++i) {
        if (i == firstMessage.size() || isLineBreak(firstMessage.at(i))) {
            if (i > start) {
                line = firstMessage.mid(start, i - start);
                break;
            }
            start = i + 1;
        }
    }
    const QString trimmed = trimHorizontal(line);
    if (trimmed.isEmpty())
        return QStringLiteral("New chat");
    if (graphemeCount(trimmed) >= 49)
        return trimHorizontal(leftGraphemes(trimmed, 48)) + QChar(0x2026);
    return trimmed;
}

QCoro::Task<void> AgentListViewModel::createModelChat(std::optional<BrainModel> brain, QString firstMessage)
{
    const auto alive = m_alive;
    const AgentService svc = m_svc;
    std::optional<Agent> created;
    std::exception_ptr failure;
    try {
        created = co_await svc.createModelChat(chatTitle(firstMessage), std::move(brain), m_life.token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (!created) {
        switch (classify(failure)) {
        case Failure::Cancelled:
            break;
        case Failure::Unauthorized:
            signOutOnUnauthorized();
            break;
        case Failure::Other:
            setError(ErrorText::message(failure));
            break;
        }
        co_return;
    }
    rememberModelChat(created->id);
    QList<Agent> agents = m_agents;
    agents.prepend(*created);
    setAgents(std::move(agents));
    recomputeSections();
    setPendingFirstMessage(firstMessage);
    setComposingNewChat(false);
    if (m_tab != SidebarTab::Chat)
        setTab(SidebarTab::Chat);
    setSelectedId(created->id);
    load(); // runs on by itself; the composer goes on at once
}

QCoro::Task<void> AgentListViewModel::rename(QString id, QString newName)
{
    const auto alive = m_alive;
    const QString name = newName.trimmed();
    if (name.isEmpty())
        co_return;
    const auto found = std::find_if(m_agents.cbegin(), m_agents.cend(), [&id](const Agent& a) { return a.id == id; });
    if (found != m_agents.cend()) {
        if (found->name == name)
            co_return;
        QList<Agent> agents = m_agents;
        agents[found - m_agents.cbegin()].name = name;
        setAgents(std::move(agents));
        recomputeSections();
    }
    QVariantMap payload;
    payload.insert(NotificationNames::objectKey, id);
    payload.insert(NotificationNames::nameKey, name);
    m_hub->post(NotificationNames::orvnAgentRenamed, payload);

    JSONObject body;
    body.insert(QStringLiteral("name"), name);
    const AgentService svc = m_svc;
    std::exception_ptr failure;
    try {
        co_await svc.patch(id, std::move(body), m_life.token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive || !failure)
        co_return;
    auto settled = reloadAfterChange(failure);
    co_await settled;
}

QCoro::Task<bool> AgentListViewModel::reloadAfterChange(std::exception_ptr failure)
{
    const auto alive = m_alive;
    std::optional<QString> text;
    if (failure) {
        switch (classify(failure)) {
        case Failure::Cancelled:
            co_return false;
        case Failure::Unauthorized:
            signOutOnUnauthorized();
            co_return false;
        case Failure::Other:
            text = ErrorText::message(failure);
            setError(text);
            break;
        }
    }
    auto reload = load();
    co_await reload;
    if (!*alive)
        co_return false;
    // The fetch cleared the text when it started: it shows again, unless the reload
    // failed with a text of its own.
    if (text && !m_error)
        setError(text);
    co_return true;
}

QCoro::Task<void> AgentListViewModel::deleteChat(QString id)
{
    const auto alive = m_alive;
    QList<Agent> agents = m_agents;
    agents.removeIf([&id](const Agent& a) { return a.id == id; });
    setAgents(std::move(agents));
    forgetModelChat(id);
    if (m_selectedId == id) {
        const std::optional<Agent> orchestrator = orchestratorAgent();
        setSelectedId(orchestrator ? std::optional<QString>(orchestrator->id) : std::nullopt);
    }

    JSONObject body;
    body.insert(QStringLiteral("status"), QStringLiteral("archived"));
    const AgentService svc = m_svc;
    std::exception_ptr failure;
    try {
        co_await svc.patch(id, std::move(body), m_life.token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    auto settled = reloadAfterChange(failure);
    co_await settled;
}

QCoro::Task<void> AgentListViewModel::addTeamMember(QString teamSlug, QString brief)
{
    const auto alive = m_alive;
    const TeamService teams(m_svc.api());
    std::exception_ptr failure;
    try {
        auto request = teams.addMember(teamSlug, brief, m_life.token());
        co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    auto settled = reloadAfterChange(failure);
    if (co_await settled)
        m_hub->post(NotificationNames::orvnAgentsChanged);
}

QCoro::Task<void> AgentListViewModel::deleteAgent(QString id)
{
    const auto alive = m_alive;
    if (m_deletingAgentId)
        co_return;
    const auto found = std::find_if(m_agents.cbegin(), m_agents.cend(), [&id](const Agent& a) { return a.id == id; });
    if (found == m_agents.cend() || isTrue(found->isOrchestrator))
        co_return;
    setDeletingAgentId(id);
    setAgentActionError(std::nullopt);

    QStringList affected;
    for (auto it = m_projectRosters.cbegin(); it != m_projectRosters.cend(); ++it) {
        const bool holds = std::any_of(it.value().cbegin(), it.value().cend(), [&id](const ProjectMember& m) {
            if (m.agent && m.agent->id == id)
                return true;
            return m.team
                && std::any_of(m.team->members.cbegin(), m.team->members.cend(),
                               [&id](const ProjectMember::TeamRef::Member& x) { return x.id == id; });
        });
        if (holds)
            affected.append(it.key());
    }

    const AgentService svc = m_svc;
    std::exception_ptr failure;
    try {
        co_await svc.remove(id, m_life.token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;

    if (failure) {
        switch (classify(failure)) {
        case Failure::Cancelled:
            break;
        case Failure::Unauthorized:
            signOutOnUnauthorized();
            break;
        case Failure::Other:
            setAgentActionError(ErrorText::message(failure));
            break;
        }
        setDeletingAgentId(std::nullopt);
        co_return;
    }

    QList<Agent> agents = m_agents;
    agents.removeIf([&id](const Agent& a) { return a.id == id; });
    setAgents(std::move(agents));
    if (m_unread.remove(id) > 0)
        Q_EMIT unreadChanged();
    forgetModelChat(id);

    const bool teamGone = m_selectedId && m_selectedId->startsWith(kTeamPrefix) && !selectedBackend();
    if (m_selectedId == id || teamGone) {
        setSelectedId(std::nullopt);
        if (const auto fallback = defaultBackend())
            setSelectedId(fallback->id());
    }

    for (const QString& slug : std::as_const(affected)) {
        co_await loadProjectRoster(slug, true);
        if (!*alive)
            co_return;
    }
    m_hub->post(NotificationNames::orvnAgentsChanged);
    co_await load();
    if (!*alive)
        co_return;
    setDeletingAgentId(std::nullopt);
}

// ---- Projects ------------------------------------------------------------------------------

QCoro::Task<void> AgentListViewModel::loadProjects(bool force)
{
    if (m_projectsLoading) {
        if (!force)
            co_return;
        // Queued, not lost: the running load goes round once more, and this caller
        // returns when that newer load has finished.
        m_projectReloadPending = true;
        const quint64 target = m_projectLoadsStarted + 1;
        while (m_projectLoadsFinished < target)
            co_await qCoro(this, &AgentListViewModel::projectListLoadFinished);
        co_return;
    }
    if (m_projectsLoaded && !force)
        co_return;
    setProjectsLoading(true);
    bool runForce = force;
    for (;;) {
        m_projectReloadPending = false;
        ++m_projectLoadsStarted;
        if (!co_await fetchProjects(runForce))
            co_return; // the directory is gone
        ++m_projectLoadsFinished;
        const bool again = m_projectReloadPending;
        if (!again)
            setProjectsLoading(false);
        Q_EMIT projectListLoadFinished();
        if (!again)
            co_return;
        runForce = true;
    }
}

QCoro::Task<bool> AgentListViewModel::fetchProjects(bool force)
{
    const auto alive = m_alive;
    APIClient* api = &m_svc.api();
    std::optional<ProjectListResponse> reply;
    try {
        reply = co_await api->get<ProjectListResponse>(QStringLiteral("api/v2/projects"), {}, m_life.token());
    } catch (...) {
        // Silent: the list keeps what it had. It does not count as loaded, so the next
        // showing of the projects asks again instead of keeping a failed list for good.
    }
    if (!*alive)
        co_return false;
    if (!reply)
        co_return true;
    setProjects(reply->projects);
    setProjectsLoaded(true);
    co_return co_await preloadProjectMemberships(force);
}

quint64 AgentListViewModel::beginRosterRequest(const QString& slug)
{
    const quint64 seq = ++m_rosterSeq;
    m_rosterLatest.insert(slug, seq);
    return seq;
}

void AgentListViewModel::dropPendingRosterReplies(const QString& slug)
{
    if (auto it = m_rosterLatest.constFind(slug); it != m_rosterLatest.cend())
        m_rosterFloor.insert(slug, it.value());
}

void AgentListViewModel::storeRoster(const QString& slug, const QList<ProjectMember>& members)
{
    QMap<QString, QList<ProjectMember>> rosters = m_projectRosters;
    rosters.insert(slug, members);
    setProjectRosters(std::move(rosters));
    if (m_projectRosterErrors.contains(slug)) {
        QMap<QString, QString> errors = m_projectRosterErrors;
        errors.remove(slug);
        setProjectRosterErrors(std::move(errors));
    }
    const auto project = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                      [&slug](const Project& p) { return p.slug == slug; });
    if (project != m_projects.cend()) {
        QList<Project> projects = m_projects;
        projects[project - m_projects.cbegin()].membersCount = members.size();
        setProjects(std::move(projects));
    }
}

bool AgentListViewModel::applyRosterResult(const QString& slug, quint64 seq,
                                           const std::optional<QList<ProjectMember>>& members,
                                           const std::optional<QString>& error)
{
    // The slug stays "loading" while a newer request for it is still out.
    if (m_rosterLatest.value(slug) == seq && m_projectRosterLoading.contains(slug)) {
        QSet<QString> loading = m_projectRosterLoading;
        loading.remove(slug);
        setProjectRosterLoading(std::move(loading));
    }
    // A reply older than what the slug already holds, or for a project removed since.
    if (seq <= m_rosterFloor.value(slug, 0))
        return false;
    if (members) {
        m_rosterFloor.insert(slug, seq);
        storeRoster(slug, *members);
        return true;
    }
    if (error) {
        m_rosterFloor.insert(slug, seq);
        QMap<QString, QString> errors = m_projectRosterErrors;
        errors.insert(slug, *error);
        setProjectRosterErrors(std::move(errors));
    }
    return false;
}

QCoro::Task<bool> AgentListViewModel::preloadProjectMemberships(bool force)
{
    const auto alive = m_alive;
    QSet<QString> listed;
    for (const Project& p : m_projects)
        listed.insert(p.slug);

    // Prune what belongs to projects that are gone; their replies still out are dropped.
    QMap<QString, QList<ProjectMember>> rosters = m_projectRosters;
    rosters.removeIf([&listed](const auto& it) { return !listed.contains(it.key()); });
    QMap<QString, QString> errors = m_projectRosterErrors;
    errors.removeIf([&listed](const auto& it) { return !listed.contains(it.key()); });
    for (auto it = m_rosterLatest.cbegin(); it != m_rosterLatest.cend(); ++it)
        if (!listed.contains(it.key()))
            m_rosterFloor.insert(it.key(), it.value());
    setProjectRosterLoading(m_projectRosterLoading & listed);

    // A project without participants needs no request.
    for (const Project& p : m_projects) {
        if (p.membersCount == 0) {
            rosters.insert(p.slug, {});
            errors.remove(p.slug);
            dropPendingRosterReplies(p.slug);
        }
    }
    setProjectRosters(std::move(rosters));
    setProjectRosterErrors(std::move(errors));

    QStringList chosen;
    for (const Project& p : m_projects) {
        if (p.membersCount == 0 || chosen.contains(p.slug))
            continue;
        if (force || !m_projectRosters.contains(p.slug))
            chosen.append(p.slug);
    }
    if (chosen.isEmpty()) {
        recomputeProjectMembershipIndex();
        co_return true;
    }

    QSet<QString> loading = m_projectRosterLoading;
    for (const QString& slug : std::as_const(chosen))
        loading.insert(slug);
    setProjectRosterLoading(std::move(loading));

    // All requests go out at once; each applies its own reply as it arrives.
    std::vector<QCoro::Task<void>> children;
    children.reserve(chosen.size());
    for (const QString& slug : std::as_const(chosen))
        children.push_back(preloadOne(slug, beginRosterRequest(slug)));
    for (auto& child : children) {
        co_await child;
        if (!*alive)
            co_return false;
    }
    recomputeProjectMembershipIndex();
    co_return true;
}

QCoro::Task<void> AgentListViewModel::preloadOne(QString slug, quint64 seq)
{
    const auto alive = m_alive;
    const ProjectService service = m_projectService;
    std::optional<QList<ProjectMember>> members;
    std::exception_ptr failure;
    try {
        members = co_await service.members(slug, m_life.token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    std::optional<QString> error;
    if (failure && classify(failure) != Failure::Cancelled)
        error = ErrorText::message(failure);
    applyRosterResult(slug, seq, members, error);
}

QCoro::Task<void> AgentListViewModel::loadProjectRoster(QString slug, bool force)
{
    const auto alive = m_alive;
    if (m_projectRosterLoading.contains(slug))
        co_return;
    if (!force && m_projectRosters.contains(slug))
        co_return;
    QSet<QString> loading = m_projectRosterLoading;
    loading.insert(slug);
    setProjectRosterLoading(std::move(loading));
    if (m_projectRosterErrors.contains(slug)) {
        QMap<QString, QString> errors = m_projectRosterErrors;
        errors.remove(slug);
        setProjectRosterErrors(std::move(errors));
    }
    const quint64 seq = beginRosterRequest(slug);

    const ProjectService service = m_projectService;
    std::optional<QList<ProjectMember>> members;
    std::exception_ptr failure;
    try {
        members = co_await service.members(slug, m_life.token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    std::optional<QString> error;
    if (failure && classify(failure) != Failure::Cancelled)
        error = ErrorText::message(failure);
    if (applyRosterResult(slug, seq, members, error))
        recomputeProjectMembershipIndex();
}

void AgentListViewModel::setProjectRoster(const QString& slug, const QList<ProjectMember>& members)
{
    // Fresher than any request for the slug that is still out.
    dropPendingRosterReplies(slug);
    storeRoster(slug, members);
    if (m_projectRosterLoading.contains(slug)) {
        QSet<QString> loading = m_projectRosterLoading;
        loading.remove(slug);
        setProjectRosterLoading(std::move(loading));
    }
    recomputeProjectMembershipIndex();
}

void AgentListViewModel::recomputeProjectMembershipIndex()
{
    QSet<QString> agentIds;
    QSet<QString> teamSlugs;
    for (const QList<ProjectMember>& roster : std::as_const(m_projectRosters)) {
        for (const ProjectMember& m : roster) {
            if (m.memberKind == QLatin1String("agent") && m.agent) {
                agentIds.insert(m.agent->id);
            } else if (m.memberKind == QLatin1String("team") && m.team) {
                teamSlugs.insert(m.team->slug);
                for (const auto& x : m.team->members)
                    agentIds.insert(x.id);
            }
        }
    }
    if (changes(m_projectMemberAgentIDs, agentIds))
        Q_EMIT projectMemberAgentIDsChanged();
    if (changes(m_projectMemberTeamSlugs, teamSlugs))
        Q_EMIT projectMemberTeamSlugsChanged();
    recomputeSections();
}

void AgentListViewModel::setProject(const Project& project)
{
    QList<Project> projects = m_projects;
    const auto it = std::find_if(projects.begin(), projects.end(),
                                 [&project](const Project& p) { return p.slug == project.slug; });
    if (it != projects.end()) {
        const std::optional<qint64> count = it->membersCount;
        *it = project;
        it->membersCount = count;
    } else {
        projects.append(project);
    }
    setProjects(std::move(projects));
}

void AgentListViewModel::toggleProject(const QString& slug)
{
    QSet<QString> expanded = m_expandedProjects;
    if (expanded.remove(slug)) {
        setExpandedProjects(std::move(expanded));
        return;
    }
    expanded.insert(slug);
    setExpandedProjects(std::move(expanded));
    loadProjectRoster(slug, false); // runs on by itself
}

QCoro::Task<void> AgentListViewModel::refreshProjectMembership(QString slug, bool select)
{
    const auto alive = m_alive;
    co_await loadProjects(true);
    if (!*alive)
        co_return;
    co_await loadProjectRoster(slug, false);
    if (!*alive)
        co_return;
    QSet<QString> expanded = m_expandedProjects;
    expanded.insert(slug);
    setExpandedProjects(std::move(expanded));
    if (select) {
        closeDetailScreens();
        if (m_tab != SidebarTab::Projects)
            setTab(SidebarTab::Projects);
        setSelectedId(std::nullopt);
        setSelectedProjectSlug(slug);
    }
}

QCoro::Task<void> AgentListViewModel::renameProject(QString slug, QString newLabel)
{
    const auto alive = m_alive;
    const QString label = newLabel.trimmed();
    if (label.isEmpty())
        co_return;
    const auto current = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                      [&slug](const Project& p) { return p.slug == slug; });
    if (current != m_projects.cend() && current->label == label)
        co_return;

    const ProjectService service = m_projectService;
    std::optional<Project> renamed;
    std::exception_ptr failure;
    try {
        renamed = co_await service.rename(slug, label, m_life.token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (renamed) {
        if (renamed->slug == slug) {
            setProject(*renamed);
        } else {
            setProjectActionError(QStringLiteral("The project was renamed, but its identifier changed unexpectedly."));
            co_await loadProjects(true);
        }
        co_return;
    }
    switch (classify(failure)) {
    case Failure::Cancelled:
        break;
    case Failure::Unauthorized:
        signOutOnUnauthorized();
        break;
    case Failure::Other:
        setProjectActionError(ErrorText::message(failure));
        break;
    }
}

QCoro::Task<bool> AgentListViewModel::deleteProject(QString slug)
{
    const auto alive = m_alive;
    const ProjectService service = m_projectService;
    std::exception_ptr failure;
    try {
        co_await service.remove(slug, m_life.token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return false;
    if (!failure) {
        removeProjectLocally(slug);
        loadProjects(true); // runs on by itself
        co_return true;
    }
    switch (classify(failure)) {
    case Failure::Cancelled:
        break;
    case Failure::Unauthorized:
        signOutOnUnauthorized();
        break;
    case Failure::Other:
        setProjectActionError(ErrorText::message(failure));
        break;
    }
    co_return false;
}

void AgentListViewModel::removeProjectLocally(const QString& slug)
{
    QList<Project> projects = m_projects;
    projects.removeIf([&slug](const Project& p) { return p.slug == slug; });
    setProjects(std::move(projects));

    // Replies still out for this project are dropped when they arrive.
    dropPendingRosterReplies(slug);
    QMap<QString, QList<ProjectMember>> rosters = m_projectRosters;
    rosters.remove(slug);
    setProjectRosters(std::move(rosters));
    QMap<QString, QString> errors = m_projectRosterErrors;
    errors.remove(slug);
    setProjectRosterErrors(std::move(errors));
    QSet<QString> loading = m_projectRosterLoading;
    loading.remove(slug);
    setProjectRosterLoading(std::move(loading));
    QSet<QString> expanded = m_expandedProjects;
    expanded.remove(slug);
    setExpandedProjects(std::move(expanded));

    if (m_selectedProjectSlug == slug)
        setSelectedProjectSlug(std::nullopt);
    if (m_pendingHireProject && m_pendingHireProject->slug == slug)
        setPendingHireProject(std::nullopt);
    if (m_pendingCreateProject && m_pendingCreateProject->slug == slug)
        setPendingCreateProject(std::nullopt);
    if (m_createFlow->projectSlug() == slug)
        m_createFlow->setProjectSlug(std::nullopt);

    recomputeProjectMembershipIndex();
}
