/*
 * Loads the account's agents, derives the sidebar's sections from them and keeps a valid
 * selection, holding the rest of the sidebar's state behind setters that signal. load() runs one
 * fetch at a time and lets later callers wait for a fresh one; fetchAgents() sends the request and
 * applyFetched() sorts and derives in the background, then applies the result. The order there
 * matters: agents, unread counts, sections, then selection, since each later step may read the
 * earlier ones. Coroutines take a lifetime watch and test it after a suspension before touching
 * members.
 */
#include "Net/Http/NextEmission.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Sidebar/DirectorySections.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/Background.h"
#include "Services/Foundation/NotificationHub.h"

#include <algorithm>

namespace {

// The stored ids, a list or (from older builds) one text with an id a line.
QStringList readStoredIds(const QStringList& stored)
{
    // Both stored forms end up as one flat list: the items "a\nb" and "c" give a, b, c, and blank
    // lines are dropped.
    QStringList out;
    for (const QString& item : stored)
        out.append(item.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    return out;
}

} // namespace

// ---- Construction --------------------------------------------------------------------------

AgentListViewModel::AgentListViewModel(QObject* parent)
    : AgentListViewModel(APIClient::shared(), nullptr, parent)
{
}

FleetActivityModel* AgentListViewModel::fleetActivity(QObject* parent) const
{
    return FleetActivityModel::forAccount(m_agents, FleetActivityService(*m_api), *m_hub, parent);
}

// A null hub selects the shared one. The initialiser of m_createFlow reads m_hub, so m_hub has to
// be declared ahead of it in the class.
AgentListViewModel::AgentListViewModel(APIClient& api, NotificationHub* hub, QObject* parent)
    : QObject(parent)
    , m_svc(api)
    , m_projectService(api)
    , m_hub(hub ? hub : &NotificationHub::shared())
    , m_api(&api)
    , m_createFlow(new CreateAgentViewModel({&api, m_hub}, this))
{
    const QStringList stored = readStoredIds(SidebarPreferences::modelChatIds().value());
    m_localModelChatIds = QSet<QString>(stored.cbegin(), stored.cend());
}

AgentListViewModel::~AgentListViewModel()
{
    // Suspended operations wake up cancelled; they see this and leave the object alone.
    m_lifetime.end();
}

// Cancellation is tested first, so a request that was merely cancelled neither signs the user out
// nor shows an error.
AgentListViewModel::Failure AgentListViewModel::classify(std::exception_ptr error)
{
    if (isCancellation(error))
        return Failure::Cancelled;
    return isUnauthorized(error) ? Failure::Unauthorized : Failure::Other;
}

// The caller passes the setter of the error field it owns, so one routine serves several fields.
// Only the Other case reaches that setter; cancellation is silent and an unauthorized reply goes
// to the sign-out callback instead.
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
    // changes() stores the value as well as comparing it, which is why these setters have no
    // assignment of their own and signal only on a real difference.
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
    // Choosing another row leaves the marketplace, but setting the id already selected returns
    // here and keeps it open. Slots of selectedIdChanged run while the marketplace flag still has
    // its old value.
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
    // Two std::function values cannot be compared for equality, so this signals on each call.
    m_onUnauthorized = std::move(callback);
    Q_EMIT onUnauthorizedChanged();
}

void AgentListViewModel::setPendingHireTeam(std::optional<Target> target)
{
    // The three pending targets signal on each call, even when an empty target replaces an empty
    // one, so slots must tolerate repeats.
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
    // Setting the current number again sends nothing, so a caller asking for focus once more has
    // to pass a different one.
    if (changes(m_searchFocusTick, tick))
        Q_EMIT searchFocusTickChanged();
}

void AgentListViewModel::setAgents(QList<Agent> agents)
{
    // Touches neither m_agentsInOrder nor the sections nor the selection; a caller has to bring
    // those up to date itself, as applyPrefetched() does.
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
        // For example, while the third fetch runs m_fetchesStarted is 3 and the target is 4. The
        // end of the third raises m_fetchesFinished only to 3, so the caller waits on until the
        // fourth is done. Several callers joining during the same fetch share that target and cost
        // one extra fetch between them.
        const quint64 target = m_fetchesStarted + 1;
        while (m_fetchesFinished < target) {
            const bool here = co_await nextEmission(this, &AgentListViewModel::agentFetchFinished);
            if (!here)
                co_return; // the directory is gone
        }
        co_return;
    }
    m_loadInFlight = true;
    for (;;) {
        m_loadAgainPending = false;
        // A failed fetch also yields true and counts as finished, so waiting callers are released;
        // the return of load() does not mean that the list was renewed.
        if (!co_await fetchAgents())
            co_return; // the directory is gone
        // The flags are settled before the signal because slots and resumed waiters may call
        // load() again. On the last pass m_loadInFlight is already false, so such a call starts
        // its own loop rather than waiting on one about to return; otherwise it joins the fetch
        // that the next pass starts.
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
    // Counted before the first suspension, so a load() arriving while the request is out computes
    // its target from a number that includes this fetch.
    ++m_fetchesStarted;
    setIsLoading(true);
    setError(std::nullopt);
    const CancellationToken token = m_lifetime.token();
    Outcome<AgentsListResponse> reply = co_await attempt(m_svc.list(token));
    if (!watch)
        co_return false;
    if (reply) {
        auto applying = applyFetched(std::move(*reply));
        co_await applying;
        if (!watch)
            co_return false;
    } else {
        // The agents, sections and unread counts of the last good reply stay in place; a failure
        // changes at most the error text or triggers the sign-out.
        reportFailure(reply.failure, &AgentListViewModel::setError);
    }
    setIsLoading(false);
    // Raised only after the reply has been applied, so a caller released by the count finds the
    // new agents and sections in place.
    ++m_fetchesFinished;
    co_return true;
}

namespace {

// A directory reply put in order and derived into its sections, off the main thread.
struct Derived {
    QList<Agent> agents;
    // Built from the agents above and from the inputs captured at the start, so it may be used
    // only if those inputs still hold when the work returns.
    DirectorySections::Result sections;
    // The list it was compared with (the one shown when the work began), and whether the
    // reply holds the same agents in the same order.
    QList<Agent> shown;
    // Speaks only for the captured list. If m_agents was replaced while the work ran, it no longer
    // shares storage with that list and the change is signalled whatever this says.
    bool sameAsShown = false;
};

} // namespace

QCoro::Task<void> AgentListViewModel::applyFetched(AgentsListResponse reply)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Taken before the suspension for two uses: the background work reads this copy instead of
    // members, and the comparison afterwards shows whether they moved on.
    const DirectorySections::Inputs inputs = sectionInputs();
    // A directory may hold hundreds of thousands of agents: its order, its sections and the
    // comparison with the list shown are found off the main thread.
    auto deriving = runInBackground(
        [agents = std::move(reply.agents), shown = m_agents, inputs]() mutable {
            Derived out;
            // Sorting comes before the comparison, so a reply with the same agents in another
            // order still counts as unchanged. It also backs the true passed to derive(), which
            // says that the list is in order.
            out.agents = DirectorySections::sorted(std::move(agents));
            out.sections = DirectorySections::derive(out.agents, true, inputs);
            out.sameAsShown = out.agents == shown;
            out.shown = std::move(shown);
            return out;
        });
    Derived derived = co_await deriving;
    if (!watch)
        co_return;

    // The rows of the sections share the new list; a list equal to the one shown takes its
    // place without a change being told.
    const bool agentsChange = !(derived.sameAsShown && m_agents.isSharedWith(derived.shown));
    // Needed only for the sharing test above. Dropping it here lets the old list be freed when
    // m_agents is reassigned, unless something else still shares it.
    derived.shown = {};
    m_agents = std::move(derived.agents);
    m_agentsInOrder = true;
    // Slots run before the unread counts and sections are renewed; those that need matching
    // sections should wait for sectionsChanged.
    if (agentsChange)
        Q_EMIT agentsChanged();
    // Only the agents were moved out of the reply, so its unread maps are still intact.
    applyUnread(reply);
    // What the sections depend on besides the agents may have changed meanwhile.
    if (inputs == sectionInputs())
        setSections(std::move(derived.sections));
    else
        recomputeSections();
    keepSelection();
}

QList<Agent> AgentListViewModel::sorted(QList<Agent> agents)
{
    return DirectorySections::sorted(std::move(agents));
}

void AgentListViewModel::applyPrefetched(const AgentsListResponse& reply)
{
    // Does the work of applyFetched() directly on the calling thread. It leaves the loading flag
    // and the fetch counters alone, so it does not release callers waiting in load().
    setAgents(sorted(reply.agents));
    m_agentsInOrder = true;
    applyUnread(reply);
    recomputeSections();
    keepSelection();
}

void AgentListViewModel::applyUnread(const AgentsListResponse& reply)
{
    // Each map is replaced as a whole, and a missing one counts as empty: a reply without counts
    // clears the badges.
    const auto unread = reply.unread.value_or(QMap<QString, qint64>{});
    if (changes(m_unread, unread))
        Q_EMIT unreadChanged();
    const auto teamUnread = reply.orchestratorUnread.value_or(QMap<QString, qint64>{});
    if (changes(m_teamUnread, teamUnread))
        Q_EMIT teamUnreadChanged();
}

void AgentListViewModel::keepSelection()
{
    if (m_selectedId) {
        const QString& selected = *m_selectedId;
        // A selected agent that is still listed but no longer visible does not count, so the
        // selection moves on. Team rows are looked up by their item id among all teams, not just
        // those in the sections.
        const bool stillThere = std::any_of(m_agents.cbegin(), m_agents.cend(),
                                            [&selected](const Agent& a) {
                                                return a.id == selected && DirectorySections::isVisible(a);
                                            })
            || std::any_of(m_allTeamItems.cbegin(), m_allTeamItems.cend(),
                           [&selected](const SidebarItem& team) { return team.id() == selected; });
        if (stillThere)
            return;
    }
    // The first row of the sections, else the first model chat, else nothing.
    for (const SidebarSection& section : std::as_const(m_sections))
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
    // Team counts are keyed by the bare slug, not by the prefixed item id, which is why
    // clearUnread() strips the prefix.
    if (const SidebarItem::Team* t = item.team())
        return m_teamUnread.value(t->slug, 0);
    return 0;
}

// ---- Sections and model chats --------------------------------------------------------------

QList<Agent> AgentListViewModel::visibleAgents() const
{
    QList<Agent> out;
    for (const Agent& a : m_agents)
        if (DirectorySections::isVisible(a))
            out.append(a);
    return out;
}

bool AgentListViewModel::isModelChat(const Agent& agent) const
{
    return DirectorySections::isModelChat(agent, m_localModelChatIds);
}

QList<Agent> AgentListViewModel::modelChatAgents() const
{
    // Keeps the order of m_agents, so the first entry, used as a fallback selection and as the
    // Chat tab's default, depends on that list being sorted.
    QList<Agent> out;
    for (const Agent& a : m_agents)
        if (DirectorySections::isVisible(a) && isModelChat(a))
            out.append(a);
    return out;
}

DirectorySections::Inputs AgentListViewModel::sectionInputs() const
{
    // Has to name everything the sections depend on besides the agents. A dependency left out
    // would escape the comparison in applyFetched(), which would then show sections derived from
    // old values.
    return {m_localModelChatIds, m_projectMemberAgentIDs, m_projectMemberTeamSlugs};
}

void AgentListViewModel::setSections(DirectorySections::Result derived)
{
    // Both signals go out on each call, without comparison. The teams come first, so slots of
    // allTeamItemsChanged still see the old sections, while slots of sectionsChanged see both
    // renewed.
    m_allTeamItems = std::move(derived.teams);
    Q_EMIT allTeamItemsChanged();
    m_sections = std::move(derived.sections);
    Q_EMIT sectionsChanged();
}

void AgentListViewModel::recomputeSections()
{
    setSections(DirectorySections::derive(m_agents, m_agentsInOrder, sectionInputs()));
}

QList<SidebarSection> AgentListViewModel::tabbedSections() const
{
    switch (m_tab) {
    case SidebarTab::Chat: {
        const QList<Agent> chats = modelChatAgents();
        // A tab without chats gives no section at all rather than a title over nothing; the
        // Projects tab does the same.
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
    // A QSet iterates in no particular order; sorting gives the same stored list for the same ids.
    ids.sort();
    SidebarPreferences::modelChatIds().set(ids);
}

void AgentListViewModel::rememberModelChat(const QString& id)
{
    // An id already known sends no signal but is still stored and the sections derived again. If a
    // fetch is deriving in the background, the added id makes its captured inputs differ, so that
    // result's sections are discarded.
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
