/*
 * Decides what the detail area shows and carries out the steps that lead there. Each screen has a
 * flag or slug; the entry points clear them all through closeDetailScreens() and then set one, and
 * detailScreen() reads them in a fixed priority before falling back to a conversation. That
 * conversation is the selected one, or a default for the current tab. The create flow outlives its
 * screen, so an employee creation in progress keeps its project while other screens are open.
 */
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Teams/GroupSlugTeams.h"
#include "Models/Teams/MemberDisplayName.h"
#include "Models/Text/OutsideName.h"
#include "Services/Teams/TeamService.h"

#include <algorithm>

// ---- Selection and detail routing ----------------------------------------------------------

void AgentListViewModel::closeDetailScreens()
{
    // Covers each flag that detailScreen() tests; a new screen has to be added here too, or its
    // leftover flag could hide the one opened next. The selected id is left alone, so the
    // conversation returns once no screen is open.
    setCreatingAgent(false);
    setCreatingProject(false);
    setComposingNewChat(false);
    setShowingMarketplace(false);
    setSelectedProjectSlug(std::nullopt);
}

void AgentListViewModel::selectTab(SidebarTab tab)
{
    // Only the tab's own signal depends on a change: choosing the current tab again still opens
    // its start screen.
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
    // A creation already under way keeps the project it was started for; only an idle flow is
    // detached from it.
    if (!flow.inProgress()) {
        setPendingCreateProject(std::nullopt);
        flow.setProjectSlug(std::nullopt);
    }
    if (flow.step() == CreateAgentViewModel::Step::Done)
        flow.reset();
    // The kind can change only at the Describe step. A flow further along is shown as it stands,
    // even if the caller asked for another kind.
    if (flow.step() == CreateAgentViewModel::Step::Describe && flow.kind() != kind)
        flow.setKind(kind);
    closeDetailScreens();
    setCreatingAgent(true);
}

void AgentListViewModel::startCreateAgentForProject(const QString& slug, const QString& label)
{
    CreateAgentViewModel& flow = *m_createFlow;
    // An idle flow is tied to the project. A running one is never retargeted: if it belongs to
    // project "a", a call for "a" just shows it again, while a call for "b" sets the error and
    // still shows the creation for "a".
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
        setProjectActionError(QStringLiteral("Finish the current employee creation before starting one for ")
                              + OutsideName::inText(label) + QLatin1Char('.'));
    }
    closeDetailScreens();
    setCreatingAgent(true);
}

void AgentListViewModel::startHireForProject(const QString& slug, const QString& label)
{
    // The other two targets are cleared so that the marketplace opens with this project as the
    // single pending one.
    setPendingCreateProject(std::nullopt);
    setPendingHireTeam(std::nullopt);
    setPendingHireProject(Target{slug, label});
    closeDetailScreens();
    setShowingMarketplace(true);
}

void AgentListViewModel::closeCreateAgent()
{
    setCreatingAgent(false);
    // Closing hides the screen without ending a creation in progress, whose project is kept for
    // when the screen is opened again.
    if (!m_createFlow->inProgress()) {
        setPendingCreateProject(std::nullopt);
        m_createFlow->setProjectSlug(std::nullopt);
    }
}

void AgentListViewModel::clearUnread(const QString& backendId)
{
    // With a team id, the prefix followed by "ops" clears the count under "ops". Storing 0 reads
    // the same as having no entry, and the next applied reply replaces the whole map.
    if (backendId.startsWith(SidebarItem::teamPrefix)) {
        m_teamUnread.insert(backendId.mid(SidebarItem::teamPrefix.size()), 0);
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
    if (m_selectedId->startsWith(SidebarItem::teamPrefix)) {
        const QString slug = m_selectedId->mid(SidebarItem::teamPrefix.size());
        for (const SidebarItem& item : m_allTeamItems) {
            const SidebarItem::Team* team = item.team();
            if (!team || team->slug != slug)
                continue;
            std::optional<QString> avatar;
            if (!team->members.isEmpty())
                avatar = team->members.first().avatarUrl;
            return ChatBackend::team(team->slug, team->label, avatar);
        }
        // A team id that is no longer listed ends here without a search of the agents;
        // detailBackend() then uses the default.
        return std::nullopt;
    }
    for (const Agent& a : std::as_const(m_agents))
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
        // Only the first row of a section is considered; if it is neither an agent nor a team, the
        // next section is tried.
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
        // Reached when no section offered a conversation. Orchestrators, model chats and project
        // members are passed over.
        for (const Agent& a : visibleAgents())
            if (!a.isOrchestrator().value_or(false) && !isModelChat(a) && !m_projectMemberAgentIDs.contains(a.id))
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
    // The order is the priority: with both the project form and the marketplace flagged, the form
    // wins.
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
        if (a.isOrchestrator().value_or(false))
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
    // The id and team are taken by value because the caller's arguments may be gone once this
    // coroutine suspends.
    const Lifetime::Watch watch = m_lifetime.watch();
    // load() waits for a fetch begun after this call, so an employee hired just before can be in
    // the list. If that fetch fails or lacks the id, nothing is changed.
    co_await load();
    if (!watch)
        co_return;

    std::optional<Agent> agent;
    for (const Agent& a : std::as_const(m_agents))
        if (a.id == id) {
            agent = a;
            break;
        }
    if (!agent)
        co_return;

    // An employee already in this team needs no request, and one in another team is reported
    // rather than moved.
    if (agent->agentGroup() && !agent->agentGroup()->isEmpty()) {
        if (GroupSlug::teamSlug(agent->agentGroup()) == team.slug)
            co_return;
        setError(memberDisplayName(agent->name, team.slug) + QStringLiteral(" already works in ") + *agent->agentGroup()
                 + QStringLiteral(" \u2014 move it out of that team first."));
        co_return;
    }

    const QString base = GroupSlug::slug(agent->name);
    // A name that yields no slug cannot form a handle, so the employee stays without a team.
    if (base.isEmpty())
        co_return;
    const QString suffix = QLatin1Char('-') + team.slug;
    // For team slug "ops", "ada" becomes "ada-ops" and "ada-ops" stays as it is. The size test
    // keeps a base that is nothing but the suffix from passing as a finished handle.
    const QString handle = base.endsWith(suffix) && base.size() > suffix.size() ? base : base + suffix;

    JSONObject body;
    body.insert(QStringLiteral("name"), handle);
    body.insert(QStringLiteral("agent_group"), team.label);
    auto request = m_svc.patch(id, std::move(body), m_lifetime.token());
    // Whatever the outcome, the reload below shows the employee as the service holds it.
    co_await attempt(std::move(request));
    if (!watch)
        co_return;
    co_await load();
}
