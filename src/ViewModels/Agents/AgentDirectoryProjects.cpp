/*
 * Loads the project list and the member rosters of its projects, carries local edits, renames and
 * deletes into them, and derives which agents and teams belong to some project. A list load stores
 * the projects first, then requests rosters, and finishes once those replies are in. Roster
 * requests carry rising numbers, and m_rosterLatest and m_rosterFloor decide by slug which reply
 * may still write. After a suspension the coroutines return without touching members if the
 * directory has gone. storeRoster and applyRosterResult leave the membership index stale, so their
 * callers must run recomputeProjectMembershipIndex.
 */
#include "Net/Http/NextEmission.h"
#include "ViewModels/Agents/AgentDirectory.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"

#include <algorithm>
#include <vector>

// ---- Projects ------------------------------------------------------------------------------

QCoro::Task<void> AgentDirectory::loadProjects(bool force)
{
    if (m_projectsLoading) {
        if (!force)
            co_return;
        // Queued, not lost: the running load goes round once more, and this caller
        // returns when that newer load has finished.
        m_projectReloadPending = true;
        // The running load may have read the list before this caller's change, so only the load
        // after it will do. With 5 started and 4 finished the target is 6: the signal for load 5
        // wakes the loop, 5 < 6 sends it back to waiting, and the signal for load 6 ends it.
        const quint64 target = m_projectLoadsStarted + 1;
        while (m_projectLoadsFinished < target) {
            const bool here = co_await nextEmission(this, &AgentDirectory::projectListLoadFinished);
            if (!here)
                co_return; // the directory is gone
        }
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
        // A load whose list request failed counts as finished too, since fetchProjects returns
        // true for it; queued callers would otherwise go on waiting.
        ++m_projectLoadsFinished;
        // Read before the signal, because a woken listener may force another load at once. With no
        // rerun due, the loading flag is already down, so that call starts its own load instead of
        // queueing on a loop that is ending. With a rerun due, the start counter is not yet
        // raised, so that call's target is the rerun itself, even though the loop's top clears the
        // pending flag.
        const bool again = m_projectReloadPending;
        if (!again)
            setProjectsLoading(false);
        Q_EMIT projectListLoadFinished();
        if (!again)
            co_return;
        // Only forced callers can queue a rerun, so it fetches every roster again even if the
        // first round was unforced.
        runForce = true;
    }
}

QCoro::Task<bool> AgentDirectory::fetchProjects(bool force)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_services.projects.list(m_lifetime.token());
    const Outcome<QList<Project>> reply = co_await attempt(std::move(request));
    if (!watch)
        co_return false;
    // A failure is silent: the list keeps what it had. It does not count as loaded, so the
    // next showing of the projects asks again instead of keeping a failed list for good.
    if (!reply)
        co_return true;
    // Has to come before the preload, which takes its slugs and member counts from m_projects. The
    // list counts as loaded from here on, even if single rosters fail afterwards.
    setProjects(*reply);
    setProjectsLoaded(true);
    co_return co_await preloadProjectMemberships(force);
}

// One counter serves all slugs, so a later request has a higher number than any before it. The
// floor holds the highest number already settled for a slug. If requests 7 and 8 are out and 8
// answers first, the floor becomes 8 and reply 7 is dropped; if 7 answers first, both are applied
// in turn.
quint64 AgentDirectory::beginRosterRequest(const QString& slug)
{
    const quint64 seq = ++m_rosterSeq;
    m_rosterLatest.insert(slug, seq);
    return seq;
}

void AgentDirectory::dropPendingRosterReplies(const QString& slug)
{
    // Raising the floor to the newest number shuts out every request sent so far, while one begun
    // later gets a higher number and passes. A slug that was never requested has nothing to shut
    // out.
    if (auto it = m_rosterLatest.constFind(slug); it != m_rosterLatest.cend())
        m_rosterFloor.insert(slug, it.value());
}

void AgentDirectory::storeRoster(const QString& slug, const QList<ProjectMember>& members)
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
        // The offset found in m_projects fits the copy, which has the same order. The count
        // follows the stored roster, so the list and the roster agree without a new list request.
        projects[project - m_projects.cbegin()].membersCount = members.size();
        setProjects(std::move(projects));
    }
}

// Returns true only when a roster was stored, which tells the caller that the membership index
// needs recomputing. The loading mark is settled before the floor is checked, so a dropped reply
// still clears it if it was the newest request.
bool AgentDirectory::applyRosterResult(const QString& slug, quint64 seq,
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
        // A failure settles its number as well, so an older success arriving later cannot
        // overwrite it. The roster stored earlier stays beside the error.
        m_rosterFloor.insert(slug, seq);
        QMap<QString, QString> errors = m_projectRosterErrors;
        errors.insert(slug, *error);
        setProjectRosterErrors(std::move(errors));
    }
    return false;
}

QCoro::Task<bool> AgentDirectory::preloadProjectMemberships(bool force)
{
    const Lifetime::Watch watch = m_lifetime.watch();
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
    // The intersection drops the loading marks of projects that are no longer listed.
    setProjectRosterLoading(m_projectRosterLoading & listed);

    // A project without participants needs no request.
    for (const Project& p : m_projects) {
        // An unknown count is not equal to 0, so such a project is still requested below.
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
        // Reads the rosters just stored above, so an unforced load asks only for slugs without
        // one, including those whose earlier request failed before any roster was held.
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
    std::vector<QCoro::Task<bool>> children;
    // A QCoro task starts running when it is created, so filling this vector sends the requests.
    // The loop after it only waits for them, and the order of waiting does not affect which reply
    // is applied first.
    children.reserve(chosen.size());
    for (const QString& slug : std::as_const(chosen))
        children.push_back(fetchRoster(slug, beginRosterRequest(slug)));
    for (auto& child : children) {
        co_await child;
        if (!watch)
            co_return false;
    }
    // Done once for the whole batch, because fetchRoster stores its roster without updating the
    // index.
    recomputeProjectMembershipIndex();
    co_return true;
}

// The slug is taken by value because the coroutine frame must own it across the suspension. False
// means that the directory is gone, that the request failed or that the reply was outdated.
QCoro::Task<bool> AgentDirectory::fetchRoster(QString slug, quint64 seq)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_services.projects.members(slug, m_lifetime.token());
    const Outcome<QList<ProjectMember>> members = co_await attempt(std::move(request));
    if (!watch)
        co_return false;
    std::optional<QString> error;
    if (members.failed())
        error = ErrorText::message(members.failure);
    co_return applyRosterResult(slug, seq, members.value, error);
}

QCoro::Task<void> AgentDirectory::loadProjectRoster(QString slug, bool force)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Even a forced call gives way to a request already out for this slug.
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
    auto fetch = fetchRoster(slug, seq);
    const bool applied = co_await fetch;
    if (applied && watch)
        recomputeProjectMembershipIndex();
}

// The loading mark is cleared here rather than left to the dropped reply, so the slug shows as
// settled at once.
void AgentDirectory::setProjectRoster(const QString& slug, const QList<ProjectMember>& members)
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

// Agents count both directly and through a team. A roster with agent A and a team T of A and B
// yields the agents {A, B} and the team {T}; the sets absorb the repeated A. Entries whose agent
// or team is absent are skipped.
void AgentDirectory::recomputeProjectMembershipIndex()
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

void AgentDirectory::setProject(const Project& project)
{
    QList<Project> projects = m_projects;
    const auto it = std::find_if(projects.begin(), projects.end(),
                                 [&project](const Project& p) { return p.slug == project.slug; });
    if (it != projects.end()) {
        // An existing entry keeps its own count, whatever the given project carries: an entry with
        // 4 members still shows 4 after a rename. A newly appended project keeps the count it came
        // with.
        const std::optional<qint64> count = it->membersCount;
        *it = project;
        it->membersCount = count;
    } else {
        projects.append(project);
    }
    setProjects(std::move(projects));
}

QCoro::Task<void> AgentDirectory::renameProject(QString slug, QString newLabel)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const QString label = newLabel.trimmed();
    if (label.isEmpty())
        co_return;
    const auto current = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                      [&slug](const Project& p) { return p.slug == slug; });
    // Only a known project with an unchanged label is skipped; a slug missing from the list is
    // still sent.
    if (current != m_projects.cend() && current->label == label)
        co_return;

    auto request = m_services.projects.rename(slug, label, m_lifetime.token());
    const Outcome<Project> renamed = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (renamed) {
        // setProject finds its entry by slug, so a changed slug would append a second entry beside
        // the old one. The list is reloaded instead.
        if (renamed->slug == slug) {
            setProject(*renamed);
        } else {
            setProjectActionError(QStringLiteral("The project was renamed, but its identifier changed unexpectedly."));
            co_await loadProjects(true);
        }
        co_return;
    }
    reportFailure(renamed.failure, &AgentDirectory::setProjectActionError);
}

QCoro::Task<bool> AgentDirectory::deleteProject(QString slug)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_services.projects.remove(slug, m_lifetime.token());
    const Outcome<void> removed = co_await attempt(std::move(request));
    if (!watch)
        co_return false;
    if (removed) {
        // The local removal updates the list without waiting for the reload. If a load is already
        // running, its reply may still contain the project, and the forced reload queues a newer
        // one behind it.
        removeProjectLocally(slug);
        loadProjects(true); // runs on by itself
        co_return true;
    }
    reportFailure(removed.failure, &AgentDirectory::setProjectActionError);
    co_return false;
}

void AgentDirectory::removeProjectLocally(const QString& slug)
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

    // Sent after the list, roster, error and loading mark are gone, so listeners find no trace of
    // the project in them. The membership index is updated only afterwards.
    Q_EMIT projectRemoved(slug);
    recomputeProjectMembershipIndex();
}
