/*
 * Keeps the agent list, the unread counts and the sections derived from them, and tells listeners
 * by signal when they change. A load runs from load() through fetchAgents() to applyFetched(),
 * which sorts and derives in the background and then stores the result; applyPrefetched() does the
 * same work directly on the calling thread. Sections also depend on the local model chat ids and
 * the project member sets, so a change to these inputs needs a recompute. The coroutines can
 * outlive the object, so after a suspension they check that it still exists before touching
 * members.
 */
#include "Net/Http/NextEmission.h"
#include "ViewModels/Agents/AgentDirectory.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Agents/DirectorySections.h"
#include "Net/Http/Background.h"
#include "Services/Foundation/NotificationHub.h"

#include <algorithm>

namespace {

// The stored ids, a list or (from older builds) one text with an id a line.
QStringList readStoredIds(const QStringList& stored)
{
    QStringList out;
    // An id without a newline splits into itself, so both forms take the same path: {"a\nb", "c"}
    // gives a, b, c. Blank lines are dropped.
    for (const QString& item : stored)
        out.append(item.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    return out;
}

} // namespace

// ---- Construction --------------------------------------------------------------------------

AgentDirectory::AgentDirectory(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_hub(m_services.hub ? m_services.hub : &NotificationHub::shared())
{
    const QStringList stored = readStoredIds(DirectoryPreferences::modelChatIds().value());
    m_localModelChatIds = QSet<QString>(stored.cbegin(), stored.cend());
}

AgentDirectory::~AgentDirectory()
{
    // Suspended operations wake up cancelled; they see this and leave the object alone.
    m_lifetime.end();
}

AgentDirectory::Failure AgentDirectory::classify(std::exception_ptr error)
{
    // Cancellation is tested first, so an operation that was merely stopped neither shows an error
    // nor signs anyone out.
    if (isCancellation(error))
        return Failure::Cancelled;
    return isUnauthorized(error) ? Failure::Unauthorized : Failure::Other;
}

// The caller passes the setter that should receive the text, so each kind of operation can fail
// into its own error field. Cancelled and unauthorized failures leave that field untouched.
void AgentDirectory::reportFailure(std::exception_ptr failure, void (AgentDirectory::*show)(std::optional<QString>))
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

void AgentDirectory::signOutOnUnauthorized()
{
    if (m_onUnauthorized) {
        // Running the copy keeps the callable alive to its end even when it calls
        // setOnUnauthorized(), which overwrites the member.
        const auto callback = m_onUnauthorized; // it may replace itself
        callback();
    }
}

// ---- Setters -------------------------------------------------------------------------------

void AgentDirectory::setProjectActionError(std::optional<QString> text)
{
    if (changes(m_projectActionError, std::move(text)))
        Q_EMIT projectActionErrorChanged();
}

void AgentDirectory::setError(std::optional<QString> text)
{
    if (changes(m_error, std::move(text)))
        Q_EMIT errorChanged();
}

void AgentDirectory::setAgentActionError(std::optional<QString> text)
{
    if (changes(m_agentActionError, std::move(text)))
        Q_EMIT agentActionErrorChanged();
}

void AgentDirectory::setDeletingAgentId(std::optional<QString> id)
{
    if (changes(m_deletingAgentId, std::move(id)))
        Q_EMIT deletingAgentIdChanged();
}

void AgentDirectory::setOnUnauthorized(std::function<void()> callback)
{
    m_onUnauthorized = std::move(callback);
    // Emitted on every call, because two std::function values cannot be compared for equality.
    Q_EMIT onUnauthorizedChanged();
}

// Replaces the list only. The order flag and the sections stay as they were, so the caller has to
// update both, as applyPrefetched() does.
void AgentDirectory::setAgents(QList<Agent> agents)
{
    if (changes(m_agents, std::move(agents)))
        Q_EMIT agentsChanged();
}

void AgentDirectory::setIsLoading(bool on)
{
    if (changes(m_isLoading, on))
        Q_EMIT isLoadingChanged();
}

void AgentDirectory::setProjects(QList<Project> projects)
{
    if (changes(m_projects, std::move(projects)))
        Q_EMIT projectsChanged();
}

void AgentDirectory::setProjectsLoaded(bool on)
{
    if (changes(m_projectsLoaded, on))
        Q_EMIT projectsLoadedChanged();
}

void AgentDirectory::setProjectsLoading(bool on)
{
    if (changes(m_projectsLoading, on))
        Q_EMIT projectsLoadingChanged();
}

void AgentDirectory::setProjectRosters(QMap<QString, QList<ProjectMember>> rosters)
{
    if (changes(m_projectRosters, std::move(rosters)))
        Q_EMIT projectRostersChanged();
}

void AgentDirectory::setProjectRosterLoading(QSet<QString> loading)
{
    if (changes(m_projectRosterLoading, std::move(loading)))
        Q_EMIT projectRosterLoadingChanged();
}

void AgentDirectory::setProjectRosterErrors(QMap<QString, QString> errors)
{
    if (changes(m_projectRosterErrors, std::move(errors)))
        Q_EMIT projectRosterErrorsChanged();
}

// ---- Agent list ----------------------------------------------------------------------------

QCoro::Task<void> AgentDirectory::load()
{
    if (m_loadInFlight) {
        // Join the running loop, but only return after a fetch that starts after this
        // call: what the caller changed before calling must be in the list it sees.
        m_loadAgainPending = true;
        // The fetch now running may have read the server before the caller's change, so it does
        // not count. With 1 started and 0 finished the target is 2: the end of the first fetch
        // wakes this loop, which waits on until the second is done.
        const quint64 target = m_fetchesStarted + 1;
        while (m_fetchesFinished < target) {
            const bool here = co_await nextEmission(this, &AgentDirectory::agentFetchFinished);
            if (!here)
                co_return; // the directory is gone
        }
        co_return;
    }
    m_loadInFlight = true;
    for (;;) {
        // Cleared before the fetch starts, so a request arriving during the fetch sets it again
        // and earns one more round. Several such requests share that single round.
        m_loadAgainPending = false;
        if (!co_await fetchAgents())
            co_return; // the directory is gone
        const bool again = m_loadAgainPending;
        // Cleared before the signal goes out: a listener that calls load() from its slot then
        // starts a new loop instead of joining one that is about to end.
        if (!again)
            m_loadInFlight = false;
        Q_EMIT agentFetchFinished();
        if (!again)
            co_return;
    }
}

QCoro::Task<bool> AgentDirectory::fetchAgents()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Counted before the first signal below, so a load() called from a listener already treats
    // this fetch as too early for it.
    ++m_fetchesStarted;
    setIsLoading(true);
    setError(std::nullopt);
    const CancellationToken token = m_lifetime.token();
    Outcome<AgentsListResponse> reply = co_await attempt(m_services.agents.list(token));
    if (!watch)
        co_return false;
    if (reply) {
        auto applying = applyFetched(std::move(*reply));
        co_await applying;
        if (!watch)
            co_return false;
    } else {
        // A failed fetch leaves the previous agents, unread counts and sections in place.
        reportFailure(reply.failure, &AgentDirectory::setError);
    }
    setIsLoading(false);
    // Failures count as finished too, otherwise callers waiting in load() would never reach their
    // target. The count must grow before load() emits agentFetchFinished, since waiters recheck it
    // on that signal.
    ++m_fetchesFinished;
    co_return true;
}

namespace {

// A directory reply put in order and derived into its sections, off the main thread.
struct Derived {
    QList<Agent> agents;
    DirectorySections::Result sections;
    // The list it was compared with (the one shown when the work began), and whether the
    // reply holds the same agents in the same order.
    QList<Agent> shown;
    bool sameAsShown = false;
};

} // namespace

QCoro::Task<void> AgentDirectory::applyFetched(AgentsListResponse reply)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // A snapshot by value, used by the background work and compared again afterwards to see
    // whether the result still fits.
    const DirectorySections::Inputs inputs = sectionInputs();
    // A directory may hold hundreds of thousands of agents: its order, its sections and the
    // comparison with the list shown are found off the main thread.
    auto deriving = runInBackground(
        [agents = std::move(reply.agents), shown = m_agents, inputs]() mutable {
            Derived out;
            out.agents = DirectorySections::sorted(std::move(agents));
            out.sections = DirectorySections::derive(out.agents, true, inputs);
            // Compared after sorting, so a reply that differs from the shown list only in its
            // incoming order can still count as the same.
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
    // Released only after the sharing test above. If m_agents was replaced during the work, for
    // example by applyPrefetched(), that test fails and the change is signalled even with
    // sameAsShown true, because the verdict concerned a list no longer shown.
    derived.shown = {};
    m_agents = std::move(derived.agents);
    m_agentsInOrder = true;
    // Listeners run here while unread counts and sections are still the old ones; listApplied
    // marks the point where everything matches.
    if (agentsChange)
        Q_EMIT agentsChanged();
    // Only the agents were moved out of the reply; its unread maps are still intact.
    applyUnread(reply);
    // What the sections depend on besides the agents may have changed meanwhile.
    if (inputs == sectionInputs())
        setSections(std::move(derived.sections));
    else
        recomputeSections();
    Q_EMIT listApplied();
}

QList<Agent> AgentDirectory::sorted(QList<Agent> agents)
{
    return DirectorySections::sorted(std::move(agents));
}

// Does not touch the fetch counters, so it never releases a caller waiting in load().
void AgentDirectory::applyPrefetched(const AgentsListResponse& reply)
{
    setAgents(sorted(reply.agents));
    m_agentsInOrder = true;
    applyUnread(reply);
    recomputeSections();
    Q_EMIT listApplied();
}

void AgentDirectory::applyUnread(const AgentsListResponse& reply)
{
    // A reply without this map counts as an empty one and so clears the earlier counts.
    const auto unread = reply.unread.value_or(QMap<QString, qint64>{});
    if (changes(m_unread, unread))
        Q_EMIT unreadChanged();
    const auto teamUnread = reply.orchestratorUnread.value_or(QMap<QString, qint64>{});
    if (changes(m_teamUnread, teamUnread))
        Q_EMIT teamUnreadChanged();
}

// ---- Sections and model chats --------------------------------------------------------------

QList<Agent> AgentDirectory::visibleAgents() const
{
    QList<Agent> out;
    for (const Agent& a : m_agents)
        if (DirectorySections::isVisible(a))
            out.append(a);
    return out;
}

bool AgentDirectory::isModelChat(const Agent& agent) const
{
    return DirectorySections::isModelChat(agent, m_localModelChatIds);
}

QList<Agent> AgentDirectory::modelChatAgents() const
{
    QList<Agent> out;
    for (const Agent& a : m_agents)
        if (DirectorySections::isVisible(a) && isModelChat(a))
            out.append(a);
    return out;
}

DirectorySections::Inputs AgentDirectory::sectionInputs() const
{
    return {m_localModelChatIds, m_projectMemberAgentIDs, m_projectMemberTeamSlugs};
}

void AgentDirectory::setSections(DirectorySections::Result derived)
{
    m_allTeamItems = std::move(derived.teams);
    // Sent before m_sections is replaced, so a listener that reads the sections here still gets
    // the previous ones.
    Q_EMIT allTeamItemsChanged();
    m_sections = std::move(derived.sections);
    Q_EMIT sectionsChanged();
}

void AgentDirectory::recomputeSections()
{
    setSections(DirectorySections::derive(m_agents, m_agentsInOrder, sectionInputs()));
}

void AgentDirectory::storeModelChatIds()
{
    QStringList ids(m_localModelChatIds.cbegin(), m_localModelChatIds.cend());
    // QSet has no stable order; sorting makes equal sets store as equal lists.
    ids.sort();
    DirectoryPreferences::modelChatIds().set(ids);
}

// For an id already known only the signal is skipped; storing and recomputing still happen.
void AgentDirectory::rememberModelChat(const QString& id)
{
    if (!m_localModelChatIds.contains(id)) {
        m_localModelChatIds.insert(id);
        Q_EMIT localModelChatIdsChanged();
    }
    storeModelChatIds();
    recomputeSections();
}

void AgentDirectory::forgetModelChat(const QString& id)
{
    if (m_localModelChatIds.remove(id))
        Q_EMIT localModelChatIdsChanged();
    storeModelChatIds();
    recomputeSections();
}

// ---- Lookups -------------------------------------------------------------------------------

std::optional<Agent> AgentDirectory::orchestratorAgent() const
{
    for (const Agent& a : visibleAgents())
        if (a.isOrchestrator().value_or(false))
            return a;
    return std::nullopt;
}

std::optional<ChatBackend> AgentDirectory::backend(const QString& itemId) const
{
    if (itemId.startsWith(SidebarItem::teamPrefix)) {
        // The prefix is cut off to get the slug: the team prefix followed by "ops" looks for the
        // team with slug "ops". An unknown team gives nullopt and is never looked up among the
        // agents.
        const QString slug = itemId.mid(SidebarItem::teamPrefix.size());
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
    // Searches the full list, so a hidden agent still resolves here although lists() answers false
    // for it.
    for (const Agent& a : std::as_const(m_agents))
        if (a.id == itemId)
            return ChatBackend::agent(a);
    return std::nullopt;
}

bool AgentDirectory::lists(const QString& itemId) const
{
    return std::any_of(m_agents.cbegin(), m_agents.cend(),
                       [&itemId](const Agent& a) { return a.id == itemId && DirectorySections::isVisible(a); })
        || std::any_of(m_allTeamItems.cbegin(), m_allTeamItems.cend(),
                       [&itemId](const SidebarItem& team) { return team.id() == itemId; });
}

ProjectMemberCandidates::Result AgentDirectory::memberCandidates(const QString& projectSlug) const
{
    return ProjectMemberCandidates::build(projectSlug, visibleAgents(), m_allTeamItems, m_projectRosters, m_projects,
                                          [this](const Agent& a) { return !isModelChat(a); });
}

// Acts on the local counts only: the next applied reply replaces the whole map. The zero is
// written and signalled even when there was no entry or it was already zero.
void AgentDirectory::clearUnread(const QString& backendId)
{
    if (backendId.startsWith(SidebarItem::teamPrefix)) {
        m_teamUnread.insert(backendId.mid(SidebarItem::teamPrefix.size()), 0);
        Q_EMIT teamUnreadChanged();
    } else {
        m_unread.insert(backendId, 0);
        Q_EMIT unreadChanged();
    }
}
