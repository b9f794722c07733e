/*
 * Keeps the window's selection and open screens in step with the directory. Changes go through
 * setters that emit signals; the openers first call closeDetailScreens() and then raise their own
 * screen, and detailScreen() derives what is shown from the resulting flags. Directory signals
 * repair selections and targets whose subject is gone. One creation flow is shared by all the ways
 * to open it, and a creation in progress keeps its project target when its screen is closed or
 * reopened. The coroutines check a lifetime watch after each wait before touching members.
 */
#include "ViewModels/Navigation/DirectoryNavigation.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Foundation/PropertyChange.h"

// ---- Construction --------------------------------------------------------------------------

DirectoryNavigation::DirectoryNavigation(AgentDirectory& directory, Services services, QObject* parent)
    : QObject(parent)
    , m_directory(directory)
    , m_createFlow(services.createFlow(this))
{
    // The directory is held by reference and must outlive this object. The flow's maker must
    // return a real object, since m_createFlow is dereferenced without a null check.
    connect(&m_directory, &AgentDirectory::listApplied, this, &DirectoryNavigation::keepSelection);
    connect(&m_directory, &AgentDirectory::chatRemoved, this, &DirectoryNavigation::chatRemoved);
    connect(&m_directory, &AgentDirectory::agentDeleted, this, &DirectoryNavigation::agentDeleted);
    connect(&m_directory, &AgentDirectory::projectRemoved, this, &DirectoryNavigation::projectRemoved);
}

DirectoryNavigation::~DirectoryNavigation()
{
    // Coroutines still suspended see their watch turn false and return without using the destroyed
    // members.
    m_lifetime.end();
}

// ---- Setters -------------------------------------------------------------------------------

void DirectoryNavigation::setTab(SidebarTab tab)
{
    if (changes(m_tab, tab))
        Q_EMIT tabChanged();
}

void DirectoryNavigation::setSelectedProjectSlug(std::optional<QString> slug)
{
    if (changes(m_selectedProjectSlug, std::move(slug)))
        Q_EMIT selectedProjectSlugChanged();
}

void DirectoryNavigation::setCreatingProject(bool on)
{
    if (changes(m_creatingProject, on))
        Q_EMIT creatingProjectChanged();
}

void DirectoryNavigation::setComposingNewChat(bool on)
{
    if (changes(m_composingNewChat, on))
        Q_EMIT composingNewChatChanged();
}

void DirectoryNavigation::setCreatingAgent(bool on)
{
    if (changes(m_creatingAgent, on))
        Q_EMIT creatingAgentChanged();
}

void DirectoryNavigation::setPendingFirstMessage(std::optional<QString> text)
{
    if (changes(m_pendingFirstMessage, std::move(text)))
        Q_EMIT pendingFirstMessageChanged();
}

void DirectoryNavigation::setSelectedId(std::optional<QString> id)
{
    // Writing the same id again returns here, so it leaves the marketplace open. Clearing the
    // selection counts as a change and closes it.
    if (!changes(m_selectedId, std::move(id)))
        return;
    Q_EMIT selectedIdChanged();
    if (m_showingMarketplace)
        setShowingMarketplace(false);
}

void DirectoryNavigation::setShowingMarketplace(bool on)
{
    if (changes(m_showingMarketplace, on))
        Q_EMIT showingMarketplaceChanged();
}

void DirectoryNavigation::setPendingHireTeam(std::optional<Target> target)
{
    m_pendingHireTeam = std::move(target);
    Q_EMIT pendingHireTeamChanged();
}

void DirectoryNavigation::setPendingHireProject(std::optional<Target> target)
{
    m_pendingHireProject = std::move(target);
    Q_EMIT pendingHireProjectChanged();
}

void DirectoryNavigation::setPendingCreateProject(std::optional<Target> target)
{
    m_pendingCreateProject = std::move(target);
    Q_EMIT pendingCreateProjectChanged();
}

void DirectoryNavigation::setExpandedProjects(QSet<QString> expanded)
{
    if (changes(m_expandedProjects, std::move(expanded)))
        Q_EMIT expandedProjectsChanged();
}

// ---- Following the directory ---------------------------------------------------------------

void DirectoryNavigation::keepSelection()
{
    // An empty selection is not left alone: it falls through and gets the first row, just like one
    // no longer listed.
    if (m_selectedId) {
        if (m_directory.lists(*m_selectedId))
            return;
    }
    // The first row of the sections, else the first model chat, else nothing.
    for (const SidebarSection& section : m_directory.sections())
        if (!section.items.isEmpty()) {
            setSelectedId(section.items.first().id());
            return;
        }
    const QList<Agent> chats = m_directory.modelChatAgents();
    // With no rows and no model chats this clears the selection, so no stale id remains.
    setSelectedId(chats.isEmpty() ? std::nullopt : std::optional<QString>(chats.first().id));
}

void DirectoryNavigation::chatRemoved(const QString& id)
{
    if (m_selectedId != id)
        return;
    // A removed chat hands over to the orchestrator whatever the tab, unlike agentDeleted(), which
    // asks defaultBackend().
    const std::optional<Agent> orchestrator = m_directory.orchestratorAgent();
    setSelectedId(orchestrator ? std::optional<QString>(orchestrator->id) : std::nullopt);
}

void DirectoryNavigation::agentDeleted(const QString& id)
{
    // Deleting an agent can also take its team away. With "team:sales" selected and agent "a1"
    // deleted, the ids differ, but the selection still moves on if the directory no longer
    // resolves "team:sales".
    const bool teamGone = m_selectedId && m_selectedId->startsWith(SidebarItem::teamPrefix) && !selectedBackend();
    if (m_selectedId == id || teamGone) {
        // Cleared first, because defaultBackend() may have nothing to offer, as in the projects
        // tab; the selection then stays empty.
        setSelectedId(std::nullopt);
        if (const auto fallback = defaultBackend())
            setSelectedId(fallback->id());
    }
}

void DirectoryNavigation::projectRemoved(const QString& slug)
{
    // Edited as a copy: the setter compares the new set with the member, and changing the member
    // in place would leave no difference to signal.
    QSet<QString> expanded = m_expandedProjects;
    expanded.remove(slug);
    setExpandedProjects(std::move(expanded));
    if (m_selectedProjectSlug == slug)
        setSelectedProjectSlug(std::nullopt);
    if (m_pendingHireProject && m_pendingHireProject->slug == slug)
        setPendingHireProject(std::nullopt);
    if (m_pendingCreateProject && m_pendingCreateProject->slug == slug)
        setPendingCreateProject(std::nullopt);
    // Only the target is dropped; the flow itself is not reset.
    if (m_createFlow->projectSlug() == slug)
        m_createFlow->setProjectSlug(std::nullopt);
}

// ---- Opening and going back ----------------------------------------------------------------

void DirectoryNavigation::closeDetailScreens()
{
    // Leaves the selected id, the pending targets and the creation flow as they are. Openers call
    // this before raising their own flag, since the reverse order would lower it again.
    setCreatingAgent(false);
    setCreatingProject(false);
    setComposingNewChat(false);
    setShowingMarketplace(false);
    setSelectedProjectSlug(std::nullopt);
}

// Choosing a tab also opens its creation screen, even when that tab is already current. Code that
// only needs the tab to change calls setTab().
void DirectoryNavigation::selectTab(SidebarTab tab)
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

void DirectoryNavigation::startCreateAgent(CreateAgentViewModel::Kind kind)
{
    CreateAgentViewModel& flow = *m_createFlow;
    // A creation under way keeps the project it was started for; otherwise a target left from an
    // earlier start is dropped, as this entry is for no project.
    if (!flow.inProgress()) {
        setPendingCreateProject(std::nullopt);
        flow.setProjectSlug(std::nullopt);
    }
    if (flow.step() == CreateAgentViewModel::Step::Done)
        flow.reset();
    // The kind can change only at the describing step; a flow further along keeps its own.
    if (flow.step() == CreateAgentViewModel::Step::Describe && flow.kind() != kind)
        flow.setKind(kind);
    closeDetailScreens();
    setCreatingAgent(true);
}

void DirectoryNavigation::startCreateAgentForProject(const QString& slug, const QString& label)
{
    CreateAgentViewModel& flow = *m_createFlow;
    // Only an idle flow is aimed at the project. The hire targets are cleared with it, so one
    // pending target stands at a time.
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
        m_directory.setProjectActionError(QStringLiteral("Finish the current employee creation before starting one for ")
                              + OutsideName::inText(label) + QLatin1Char('.'));
    }
    closeDetailScreens();
    setCreatingAgent(true);
}

void DirectoryNavigation::startHireForProject(const QString& slug, const QString& label)
{
    setPendingCreateProject(std::nullopt);
    setPendingHireTeam(std::nullopt);
    setPendingHireProject(Target{slug, label});
    // Must come before the marketplace is shown, because it also closes the marketplace.
    closeDetailScreens();
    setShowingMarketplace(true);
}

void DirectoryNavigation::closeCreateAgent()
{
    setCreatingAgent(false);
    // While a creation runs, its target is kept so that reopening the screen finds it.
    if (!m_createFlow->inProgress()) {
        setPendingCreateProject(std::nullopt);
        m_createFlow->setProjectSlug(std::nullopt);
    }
}

QCoro::Task<void> DirectoryNavigation::createModelChat(std::optional<BrainModel> brain, QString firstMessage)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto creating = m_directory.createModelChat(std::move(brain), firstMessage);
    const std::optional<QString> created = co_await creating;
    // When no chat was created, the composer stays open and the selection is unchanged.
    if (!watch || !created)
        co_return;
    // Set before the selection changes, so whoever reacts to selectedIdChanged() already finds the
    // message.
    setPendingFirstMessage(firstMessage);
    setComposingNewChat(false);
    // setTab() rather than selectTab(), which would open the composer again.
    if (m_tab != SidebarTab::Chat)
        setTab(SidebarTab::Chat);
    setSelectedId(*created);
}

void DirectoryNavigation::toggleProject(const QString& slug)
{
    QSet<QString> expanded = m_expandedProjects;
    // remove() tells whether the slug was there: true means the project was open and is now
    // closed, with nothing to read.
    if (expanded.remove(slug)) {
        setExpandedProjects(std::move(expanded));
        return;
    }
    expanded.insert(slug);
    setExpandedProjects(std::move(expanded));
    m_directory.loadProjectRoster(slug, false); // runs on by itself
}

// Unlike toggleProject(), this starts no read of the participants; refreshProjectMembership() has
// read them before calling it.
void DirectoryNavigation::expandProject(const QString& slug)
{
    if (m_expandedProjects.contains(slug))
        return;
    QSet<QString> expanded = m_expandedProjects;
    expanded.insert(slug);
    setExpandedProjects(std::move(expanded));
}

// The slug is taken by value because it is used after the waits, when a caller's string might be
// gone.
QCoro::Task<void> DirectoryNavigation::refreshProjectMembership(QString slug, bool select)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    co_await m_directory.loadProjects(true);
    if (!watch)
        co_return;
    co_await m_directory.loadProjectRoster(slug, false);
    if (!watch)
        co_return;
    expandProject(slug);
    if (select) {
        // Comes before the slug is set, since it clears the selected project.
        closeDetailScreens();
        if (m_tab != SidebarTab::Projects)
            setTab(SidebarTab::Projects);
        setSelectedId(std::nullopt);
        setSelectedProjectSlug(slug);
    }
}

// ---- What the detail area shows ------------------------------------------------------------

std::optional<ChatBackend> DirectoryNavigation::selectedBackend() const
{
    if (!m_selectedId)
        return std::nullopt;
    return m_directory.backend(*m_selectedId);
}

// The choice depends on the tab: the first model chat for Chat, the first suitable row or agent
// for Agents, nothing for Projects.
std::optional<ChatBackend> DirectoryNavigation::defaultBackend() const
{
    switch (m_tab) {
    case SidebarTab::Chat: {
        const QList<Agent> chats = m_directory.modelChatAgents();
        if (chats.isEmpty())
            return std::nullopt;
        return ChatBackend::agent(chats.first());
    }
    case SidebarTab::Agents: {
        for (const SidebarSection& section : m_directory.sections()) {
            if (section.items.isEmpty())
                continue;
            // Only a section's first row is looked at; if it is neither an agent nor a team, the
            // search goes on to the next section.
            const SidebarItem& first = section.items.first();
            if (const Agent* a = first.agent())
                return ChatBackend::agent(*a);
            if (const SidebarItem::Team* t = first.team()) {
                // A team borrows its first member's picture; one without members has none.
                std::optional<QString> avatar;
                if (!t->members.isEmpty())
                    avatar = t->members.first().avatarUrl;
                return ChatBackend::team(t->slug, t->label, avatar);
            }
        }
        // Reached when no section gave a row. Orchestrators, model chats and project members are
        // passed over; an agent whose orchestrator flag is unknown counts as an ordinary one.
        for (const Agent& a : m_directory.visibleAgents())
            if (!a.isOrchestrator().value_or(false) && !m_directory.isModelChat(a) && !m_directory.projectMemberAgentIDs().contains(a.id))
                return ChatBackend::agent(a);
        return std::nullopt;
    }
    case SidebarTab::Projects:
        return std::nullopt;
    }
    return std::nullopt;
}

// Several flags may be set at once, and the earlier test hides the later ones: with creatingAgent
// still on, turning on the marketplace would not show it.
DirectoryNavigation::DetailScreen DirectoryNavigation::detailScreen() const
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

std::optional<ChatBackend> DirectoryNavigation::detailBackend() const
{
    // A selected id the directory can't resolve falls back to the default here, while m_selectedId
    // stays unchanged.
    if (auto selected = selectedBackend())
        return selected;
    return defaultBackend();
}

