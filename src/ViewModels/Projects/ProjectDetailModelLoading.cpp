// The project screen's task: the first load, the live refresh and the loop between them.
#include "ViewModels/Projects/ProjectDetailModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Projects/ProjectLoadWarnings.h"
#include "Models/Projects/ProjectOverviewCodec.h"
#include "Net/Http/Background.h"
#include "ViewModels/Foundation/PropertyChange.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectFailure.h"
#include "ViewModels/Agents/AgentDirectory.h"

#include <utility>

namespace Warnings = ProjectLoadWarnings;

// Keeps a project's screen filled for as long as the ticket is current: one load or refresh, then
// a sleep and another round, without end. The loading coroutines start their reads side by side,
// wait for them, and check the ticket before touching the model again, since it may be gone or
// started over by then. The replies then go through the take… helpers, which store them and tell
// what changed, and that decides which signals a refresh sends. Failed reads become warnings,
// except a failed detail read in the first load, which ends that load.
QCoro::Task<void> ProjectDetailModel::run(LatestWins::Ticket ticket, bool refreshFirst)
{
    // Copies: the loop may outlive the model (and touches nothing of it then).
    const SleepFunction sleep = m_env.sleep ? m_env.sleep : SleepFunction(cancellableSleep);
    // The task is kept in a local before it is awaited, so it lives until the wait is over.
    auto first = refreshFirst ? refresh(ticket) : firstLoad(ticket, true);
    co_await first;
    // The next refresh starts a whole interval after the last one ended.
    while (ticket.isCurrent()) {
        const Outcome<void> slept = co_await attempt(sleep(refreshInterval, ticket.token()));
        // A cancelled sleep comes back as a failed outcome; the ticket is asked as well, for a run
        // replaced while the sleep ended normally.
        if (!slept || !ticket.isCurrent())
            co_return;
        // Without a project there is nothing to refresh. After a first load that failed, say with
        // a 404, the next round tries the whole load again, this time without the spinner.
        if (m_project) {
            auto refreshing = refresh(ticket);
            co_await refreshing;
        } else {
            auto again = firstLoad(ticket, false);
            co_await again;
        }
    }
}

QCoro::Task<void> ProjectDetailModel::firstLoad(LatestWins::Ticket ticket, bool spinner)
{
    const ProjectReads reads = m_env.reads;
    const QString slug = m_slug;
    const CancellationToken token = ticket.token();
    // Becomes null when the directory is destroyed, so it can still be asked after the model has
    // gone.
    const QPointer<AgentDirectory> directory(&m_directory);
    if (spinner)
        setLoading(true);
    setOverviewState(false, false);

    // Read alone and first: without the detail there is no project to show, and the other five
    // reads are not sent.
    const Outcome<ProjectDetailResponse> detail = co_await attempt(reads.detail(slug, token));
    if (!ticket.isCurrent())
        co_return;
    if (!detail) {
        failFirstLoad(detail.failure);
        // The screen's failure state is complete before the sign-out handler runs.
        signOutOnUnauthorized({detail.failure});
        co_return;
    }

    // The rest goes out together; the replies are taken in this order, whenever they come.
    auto filesRead = attempt(reads.files(slug, token));
    auto memoryRead = attempt(reads.memory(slug, token));
    auto tasksRead = attempt(reads.tasks(slug, token));
    // The number is taken as the read goes out, so it orders the goals reads by departure and not
    // by arrival.
    const quint64 goalsAsked = ++m_goalsAsked;
    auto goalsRead = attempt(reads.goals(slug, token));
    auto usageRead = attempt(reads.usage(slug, token));
    const Outcome<QList<ProjectFile>> files = co_await std::move(filesRead);
    const Outcome<ProjectMemoryResponse> memory = co_await std::move(memoryRead);
    const Outcome<QList<ProjectTask>> tasks = co_await std::move(tasksRead);
    // Not const, because takeGoalsAsked may empty it.
    Outcome<ProjectGoalsResponse> goals = co_await std::move(goalsRead);
    const Outcome<ProjectUsage> usage = co_await std::move(usageRead);
    if (!ticket.isCurrent()) {
        // The screen is gone (or started over); the sidebar still learns who works here.
        tellDirectory(directory, slug, *detail, false);
        co_return;
    }
    takeGoalsAsked(goalsAsked, goals);

    // A profile longer than the service keeps is read off the main thread.
    std::optional<ProjectOverview> profile;
    if (memory) {
        const QString shared = sharedProfile(*memory);
        // A text of exactly the limit or less is left for takeMemory to parse on this thread.
        if (shared.size() > ProjectOverviewCodec::documentLimit) {
            // The work gets its own copies of the text and the brief and touches nothing of the
            // model.
            auto parsing = runInBackground(
                [shared, brief = detail->project.brief] { return ProjectOverviewCodec::parse(shared, brief); });
            profile = co_await parsing;
            if (!ticket.isCurrent()) {
                tellDirectory(directory, slug, *detail, false);
                co_return;
            }
        }
    }

    // Comes before everything below that reads m_project: the next line and takeMemory both
    // dereference it.
    takeDetail(*detail);
    // Shows at least the brief should the memory read have failed; otherwise takeMemory replaces
    // it with the full profile.
    m_overview = ProjectOverview::withDescription(m_project->brief);
    tellDirectory(directory, slug, *detail, false);
    QStringList failed;
    // Noted here because takeWork notes only the tasks and goals reads.
    noteRead(Part::materials, files.failure, materialsLoadFailedText);
    if (files)
        m_files = *files;
    else
        failed.append(Warnings::materials);
    if (memory) {
        takeMemory(*memory, std::move(profile));
    } else {
        // Keeps saveOverview from writing until the profile has been read.
        m_overviewReady = false;
        m_overviewLoadFailed = true;
        failed.append(Warnings::memory);
    }
    // The result is not needed: a first load announces everything below, changed or not.
    takeWork(tasks, goals, usage, failed);
    m_notFound = false;
    m_loadFailure.clear();
    // These four go out once the fields are stored, so a listener that reads another part finds it
    // from the same load.
    Q_EMIT projectChanged();
    Q_EMIT memoryChanged();
    Q_EMIT workChanged();
    Q_EMIT screenChanged();
    signOutOnUnauthorized({files.failure, memory.failure, tasks.failure, goals.failure, usage.failure});

    // The content already shows while the feed loads, but the loading state ends only after it.
    auto feedLoad = m_feed->reload();
    co_await feedLoad;
    if (!ticket.isCurrent())
        co_return;
    // The first text belongs to the first load, the second to the live refresh, which starts out
    // empty here.
    setWarnings(Warnings::firstLoad(failed), QString());
    setError(QString());
    setLoading(false);
}

// Reads again what changes while the screen is open; files and memory are left as the first load
// or a retry took them. All four reads start before the first is awaited, so a failed detail read
// does not hold back the others, and what failed keeps its old values on screen.
QCoro::Task<void> ProjectDetailModel::refresh(LatestWins::Ticket ticket)
{
    const ProjectReads reads = m_env.reads;
    const QString slug = m_slug;
    const CancellationToken token = ticket.token();
    const QPointer<AgentDirectory> directory(&m_directory);

    auto detailRead = attempt(reads.detail(slug, token));
    auto tasksRead = attempt(reads.tasks(slug, token));
    const quint64 goalsAsked = ++m_goalsAsked;
    auto goalsRead = attempt(reads.goals(slug, token));
    auto usageRead = attempt(reads.usage(slug, token));
    const Outcome<ProjectDetailResponse> detail = co_await std::move(detailRead);
    const Outcome<QList<ProjectTask>> tasks = co_await std::move(tasksRead);
    Outcome<ProjectGoalsResponse> goals = co_await std::move(goalsRead);
    const Outcome<ProjectUsage> usage = co_await std::move(usageRead);
    // The ticket comes first because m_goals may be touched only while the model is current. Lists
    // of different length differ for certain, and short ones are compared directly in takeWork.
    if (ticket.isCurrent() && goals && goals->goals.size() > goalsComparedAtOnce && goals->goals.size() == m_goals.size()) {
        // A long list is compared with the one held off the main thread; when they are equal the
        // one held is kept and the one that came is let go there too.
        auto comparing = runInBackground([held = m_goals, got = std::move(goals->goals)]() mutable {
            // After the move the result shares its storage with m_goals, so the comparison in
            // takeWork need not go through the items again.
            if (got == held)
                got = std::move(held);
            return std::move(got);
        });
        goals->goals = co_await std::move(comparing);
    }
    if (!ticket.isCurrent()) {
        // The screen is gone; the sidebar still learns what came of the project.
        if (detail)
            tellDirectory(directory, slug, *detail, true);
        co_return;
    }
    // Done after the background comparison, during which a newer goals read may have been shown.
    takeGoalsAsked(goalsAsked, goals);

    QStringList failed;
    if (detail) {
        // A reply that equals what shows changes nothing and is announced to no one.
        const bool recordChanged = takeDetail(*detail);
        // Only the description follows the record; the other profile sections stay as they were
        // read. m_project is set, since takeDetail has just stored the reply.
        const bool briefChanged = changes(m_overview.description, m_project->brief);
        tellDirectory(directory, slug, *detail, true);
        if (recordChanged)
            Q_EMIT projectChanged();
        if (briefChanged)
            Q_EMIT memoryChanged();
    } else {
        failed.append(Warnings::project);
    }
    if (takeWork(tasks, goals, usage, failed))
        Q_EMIT workChanged();
    signOutOnUnauthorized({detail.failure, tasks.failure, goals.failure, usage.failure});

    auto feedLoad = m_feed->reload();
    co_await feedLoad;
    if (!ticket.isCurrent())
        co_return;
    // Hands the first load's warning back unchanged, so a refresh replaces only its own text.
    setWarnings(m_secondaryWarning, Warnings::liveRefresh(failed));
}

// Drops goals that were overtaken and remembers the newest read shown. With reads 4 and 5 on their
// way, 5 arriving first sets m_goalsShownFrom to 5, and 4 then loses its value because 4 < 5. Had
// 5 failed, the mark would not have moved and 4 would still be shown.
void ProjectDetailModel::takeGoalsAsked(quint64 asked, Outcome<ProjectGoalsResponse>& goals)
{
    // A goals read that went out after this one has shown its goals already: these are older.
    if (asked < m_goalsShownFrom)
        goals.value.reset();
    else if (goals)
        m_goalsShownFrom = asked;
}

void ProjectDetailModel::failFirstLoad(std::exception_ptr failure)
{
    // Only the service's own word makes a project "not found"; anything else can be tried again.
    m_notFound = ProjectFailure::isNotFound(failure);
    // For a missing project this stays empty and m_notFound speaks instead; m_error gets the
    // description in both cases.
    m_loadFailure = m_notFound ? QString() : ProjectFailure::describe(failure, loadFailedText);
    m_error = ProjectFailure::describe(failure, loadFailedText);
    m_loading = false;
    // A project held from before is dropped, and projectChanged is sent only if there was one.
    if (m_project) {
        m_project.reset();
        Q_EMIT projectChanged();
    }
    Q_EMIT messagesChanged();
    Q_EMIT screenChanged();
}

// Works on its arguments alone, which lets a run whose model is gone still call it. `record` adds
// the project itself to the roster; the first load passes false, a refresh true.
void ProjectDetailModel::tellDirectory(const QPointer<AgentDirectory>& directory, const QString& slug,
                                       const ProjectDetailResponse& detail, bool record)
{
    if (!directory)
        return;
    if (record)
        directory->setProject(detail.project);
    directory->setProjectRoster(slug, detail.members);
}

// Both comparisons are made before they are joined: a plain || over the calls would skip storing
// the members whenever the record had changed.
bool ProjectDetailModel::takeDetail(const ProjectDetailResponse& detail)
{
    const bool recordChanged = changes(m_project, std::optional<Project>(detail.project));
    const bool membersChanged = changes(m_members, detail.members);
    return recordChanged || membersChanged;
}

// Gives an empty string both when the reply has no blocks and when the block is not among them.
QString ProjectDetailModel::sharedProfile(const ProjectMemoryResponse& memory)
{
    return memory.blocks.value_or(QMap<QString, QString>()).value(QStringLiteral("shared_md"));
}

// Replaces all memory fields; a part the reply lacks becomes empty. Needs m_project set, as the
// brief is read from it when no parsed profile is handed in.
void ProjectDetailModel::takeMemory(const ProjectMemoryResponse& memory, std::optional<ProjectOverview> profile)
{
    m_memoryBlocks = memory.blocks.value_or(QMap<QString, QString>());
    m_notes = memory.notes.value_or(QList<ProjectNote>());
    m_knowledgeNotes = memory.knowledgeNotes.value_or(QList<ProjectKnowledgeNote>());
    m_projectTables = memory.tables.value_or(QList<ProjectKnowledgeTable>());
    m_overview = profile ? std::move(*profile)
                         : ProjectOverviewCodec::parse(sharedProfile(memory), m_project->brief);
    m_overviewReady = true;
    m_overviewLoadFailed = false;
    m_memoryLoaded = true;
}

// Stores what succeeded, names in `failed` what did not, and returns whether anything shown has
// changed. A failed read leaves the old values in place.
bool ProjectDetailModel::takeWork(const Outcome<QList<ProjectTask>>& tasks, const Outcome<ProjectGoalsResponse>& goals,
                                  const Outcome<ProjectUsage>& usage, QStringList& failed)
{
    const auto partNow = [this](Part part) { return std::pair(state(part).loaded, state(part).failure); };
    // Taken before noteRead overwrites the state it is compared with.
    const auto tasksBefore = partNow(Part::tasks);
    const auto goalsBefore = partNow(Part::goals);
    noteRead(Part::tasks, tasks.failure, tasksLoadFailedText);
    noteRead(Part::goals, goals.failure, goalsLoadFailedText);
    // The sections' failure lines follow the reads, so a read's outcome is a change of its own.
    const bool tasksReadChanged = partNow(Part::tasks) != tasksBefore;
    bool changed = tasksReadChanged || partNow(Part::goals) != goalsBefore;
    if (tasks) {
        // The call stands left of || so that it runs even when `changed` is already true; the same
        // holds for the `changes` calls below.
        changed = takeTasks(*tasks, tasksReadChanged) || changed;
    } else {
        failed.append(Warnings::tasks);
        // The tasks are the same, but their loaded or failure state is not, so the lists are told.
        if (tasksReadChanged)
            Q_EMIT tasksChanged(KeyedListChange::all());
    }
    if (goals) {
        // Without goals: a newer read's goals show already.
        if (goals.value) {
            changed = changes(m_goals, goals->goals) || changed;
            changed = changes(m_goalsSummary, goals->summary) || changed;
        }
    } else {
        failed.append(Warnings::goals);
    }
    if (usage)
        changed = changes(m_usage, std::optional<ProjectUsage>(*usage)) || changed;
    else
        failed.append(Warnings::usage);
    return changed;
}

// Reads one section again at the user's request. Goals have their own reload; a part that is
// neither goals nor materials is read as tasks.
QCoro::Task<void> ProjectDetailModel::retryLoad(Part part)
{
    if (part == Part::goals) {
        auto reloading = reloadGoals();
        co_await reloading;
        co_return;
    }
    // Each reading is made before it is awaited.
    if (part == Part::materials) {
        auto reading =
            reread(part, m_env.reads.files, m_files, materialsLoadFailedText, &ProjectDetailModel::memoryChanged);
        co_await reading;
    } else {
        auto reading = reread(part, m_env.reads.tasks, m_tasks, tasksLoadFailedText, &ProjectDetailModel::tasksReread);
        co_await reading;
    }
}

// Tied to the model's lifetime and not to a ticket, so a new run does not stop it. `into` is a
// field of the model and is written only after the watch has been checked; `fallback` is a copy
// because the coroutine may outlast its caller's arguments.
template <class T>
QCoro::Task<void> ProjectDetailModel::reread(Part part, ProjectReads::Read<T> read, T& into, QString fallback,
                                             void (ProjectDetailModel::*changed)())
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto reading = attempt(read(m_slug, m_lifetime.token()));
    const Outcome<T> got = co_await reading;
    if (!watch)
        co_return;
    noteRead(part, got.failure, fallback);
    if (got)
        into = *got;
    // Sent after a failure too: the value is unchanged, but the section's failure line may not be.
    Q_EMIT(this->*changed)();
    signOutOnUnauthorized({got.failure});
}

void ProjectDetailModel::signOutOnUnauthorized(std::initializer_list<std::exception_ptr> failures)
{
    if (!m_env.onUnauthorized)
        return;
    for (const std::exception_ptr& failure : failures) {
        if (ProjectFailure::isUnauthorized(failure)) {
            // A local copy keeps the handler alive during its own call, even if that call tears
            // down the model holding m_env. Returning at once means one sign-out however many
            // reads were refused.
            const auto signOut = m_env.onUnauthorized;
            signOut();
            return;
        }
    }
}
