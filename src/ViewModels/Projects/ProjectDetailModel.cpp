/*
 * Holds the state of one project's screen and turns replacements of that state into change
 * signals. start, retry and reloadNow each begin a new ticket of m_task and hand it to run, so one
 * loop at a time is current, and stop cancels it when the last screen goes. Setters compare first
 * and signal only a difference, while reads that must be announced regardless signal outright.
 * Task counts are kept in step with m_tasks, and the badge, attention and summary are computed
 * from them on request. Writes run under m_lifetime instead of m_task, so hiding the screen leaves
 * them running.
 */
#include "ViewModels/Projects/ProjectDetailModel.h"

#include "Core/Foundation/APIError.h"

#include "Models/Projects/ProjectLoadWarnings.h"
#include "Models/Projects/ProjectTabBadge.h"
#include "ViewModels/Foundation/PropertyChange.h"
#include "Models/Goals/ProjectGoalsResponse.h"
#include "ViewModels/Projects/ProjectActionsModel.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectFailure.h"
#include "ViewModels/Projects/ProjectMaterialsTabModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "ViewModels/Projects/ProjectSettingsActions.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Agents/AgentDirectory.h"

ProjectDetailModel::ProjectDetailModel(QString slug, AgentDirectory& directory, DirectoryNavigation& navigation,
                                       Services services, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_directory(directory)
    , m_navigation(navigation)
    , m_env(std::move(services))
    , m_sidebarCollapsed(ShellPreferences::sidebarCollapsed().value())
{
    const ProjectReads::EventsRead events = m_env.reads.events;
    m_feed = std::make_unique<ProjectActivityFeedModel>(m_slug, events);
    m_feed->setOnUnauthorized(m_env.onUnauthorized);
    // The models below receive this object while it is still being built. Their constructors may
    // reach only the models made above them, since accessors such as people() dereference pointers
    // that are still null here.
    m_taskBoard = std::make_unique<ProjectTaskBoardModel>(*this);
    m_people = std::make_unique<ProjectPeopleModel>(*this);
    makeSettingsActions();
    m_actions = std::make_unique<ProjectActionsModel>(*this);
    m_materialsTab = std::make_unique<ProjectMaterialsTabModel>(*this);
    connect(&m_directory, &AgentDirectory::projectsChanged, this, &ProjectDetailModel::projectChanged);
    connect(&m_work, &WorkInFlight::changed, this, &ProjectDetailModel::workInFlightChanged);
    ShellPreferences::sidebarCollapsed().observe(this, [this] {
        if (changes(m_sidebarCollapsed, ShellPreferences::sidebarCollapsed().value()))
            Q_EMIT sidebarCollapsedChanged();
    });
}

ProjectDetailModel::~ProjectDetailModel()
{
    // Nothing is told of a model in destruction, not even through the directory it tells.
    disconnect(&m_directory, nullptr, this, nullptr);
    // The line above cuts only what the directory sends here; this one cuts what this object sends
    // out. Both are needed, because ending work below can still change m_work, which is forwarded
    // as workInFlightChanged.
    disconnect(this, nullptr, nullptr, nullptr);
    // The Materials tab's work ends before the screen's, so none of it resumes into a screen
    // in destruction.
    m_tabModels.clear();
    m_materialsTab.reset();
    // Cancels the token that the settings steps handed to their reads and writes. Stopping the
    // screen leaves that token alone, so only the model's end reaches those calls.
    m_lifetime.end();
    // What the task still awaits ends here and finds itself superseded.
    m_task.cancel();
}

// Counts showings even when the task already runs. With screens A and B the count goes 1, 2; A's
// stop brings it to 1 and the task runs on, B's stop brings it to 0 and cancels it.
void ProjectDetailModel::start()
{
    ++m_shownBy;
    if (m_task.isRunning())
        return;
    // Shown again after its project was read: what is shown is brought up to date at once.
    const bool shownAgain = m_started && m_project && !m_loading;
    m_started = true;
    // A QCoro task starts at once and runs on when its handle is dropped, so losing this local at
    // the end of the method stops nothing. The ticket is what ends the loop.
    auto running = run(m_task.begin(), shownAgain);
}

// A stop without a matching start leaves the count at 0 instead of going negative, and still
// cancels the task.
void ProjectDetailModel::stop()
{
    // Another screen of the same project may be showing already (one made before this one went).
    if (m_shownBy > 0 && --m_shownBy > 0)
        return;
    m_task.cancel();
}

void ProjectDetailModel::retry()
{
    // m_loading starts out true, so this does nothing until a load has finished and lowered it.
    if (m_loading)
        return;
    m_started = true;
    auto running = run(m_task.begin(), false);
}

void ProjectDetailModel::reloadNow()
{
    // Without a running task no screen is there to refresh for; without a project, or during the
    // first load, the load itself will bring the record.
    if (!m_task.isRunning() || !m_project || m_loading)
        return;
    auto running = run(m_task.begin(), true);
}

QObject* ProjectDetailModel::tabModel(ProjectTab tab)
{
    if (auto kept = m_tabModels.find(tab); kept != m_tabModels.end())
        return kept->second.get();
    if (!m_env.makeTabModel)
        return nullptr;
    // A null answer is not kept, so the factory is asked again the next time this tab is
    // requested.
    std::unique_ptr<QObject> made = m_env.makeTabModel(tab, *this);
    QObject* model = made.get();
    if (model) {
        // Kept here: a view shown over it does not take it with it.
        model->setParent(this);
        // The map owns the model although it also has a Qt parent. The destructor clears the map
        // before QObject deletes its children, and a deleted child leaves its parent's list, so it
        // is deleted once.
        m_tabModels.emplace(tab, std::move(made));
    }
    return model;
}

int ProjectDetailModel::tabScroll(ProjectTab tab) const
{
    const auto kept = m_tabScroll.find(tab);
    return kept == m_tabScroll.end() ? 0 : kept->second;
}

void ProjectDetailModel::setTabScroll(ProjectTab tab, int offset)
{
    m_tabScroll[tab] = offset;
}

// The order of the tests sets the priority: the spinner hides a project already held, and a held
// project outranks m_notFound, which counts only when there is nothing to show.
ProjectDetailModel::Screen ProjectDetailModel::screen() const
{
    if (m_loading)
        return Screen::Loading;
    if (m_project)
        return Screen::Project;
    return m_notFound ? Screen::NotFound : Screen::Failed;
}

std::optional<Project> ProjectDetailModel::headerProject() const
{
    for (const Project& listed : m_directory.projects())
        if (listed.slug == m_slug)
            return listed;
    return m_project;
}

void ProjectDetailModel::setError(QString text)
{
    if (changes(m_error, std::move(text)))
        Q_EMIT messagesChanged();
}

QString ProjectDetailModel::statusWarning() const
{
    return ProjectLoadWarnings::statusLine(m_secondaryWarning, m_liveWarning);
}

// Signals without comparing, unlike the replace methods, so views redraw even when the change left
// the stored memory as it was.
void ProjectDetailModel::endMemoryChange()
{
    Q_EMIT memoryChanged();
}

// A failure leaves `loaded` as it was. After one good read a later failure still stores its text,
// but loadFailure(part) answers empty, so the section goes on showing its list.
void ProjectDetailModel::noteRead(Part part, const std::exception_ptr& failure, const QString& fallback)
{
    // The enum value is the index: materials 0, tasks 1, goals 2. A new Part needs a larger
    // m_parts, or at() throws.
    PartState& state = m_parts.at(size_t(part));
    if (!failure) {
        state.loaded = true;
        state.failure.clear();
    } else if (!isCancellation(failure)) {
        state.failure = ProjectFailure::describe(failure, fallback);
    }
}

void ProjectDetailModel::replaceTasks(QList<ProjectTask> tasks)
{
    // A change answers with the whole board: the tasks are read.
    const bool firstRead = !std::exchange(m_parts.at(size_t(Part::tasks)).loaded, true);
    // An empty first board equals the empty m_tasks, so a comparison alone would report nothing.
    // firstRead forces the signal, and the section can go from its failure text to an empty list.
    if (takeTasks(tasks, firstRead))
        Q_EMIT workChanged();
}

// The difference is taken while m_tasks still holds the old board, since both the counts and the
// replacement work from it. Only afterwards may it be widened to the whole board for the
// listeners.
bool ProjectDetailModel::takeTasks(const QList<ProjectTask>& tasks, bool readStateChanged)
{
    KeyedListChange change = KeyedListChange::between(m_tasks, tasks, [](const ProjectTask& task) -> const QString& {
        return task.id;
    });
    // The counts follow the cards replaced alone, before the board takes them.
    m_taskCounts.follow(m_tasks, tasks, change);
    change.apply(m_tasks, tasks);
    if (readStateChanged)
        change = KeyedListChange::all();
    if (!change.any())
        return false;
    Q_EMIT tasksChanged(change);
    return true;
}

// For a board already written into m_tasks without takeTasks: there is no old list left to compare
// with, so the counts are made afresh and the whole board is announced.
void ProjectDetailModel::tasksReread()
{
    m_taskCounts = ProjectTaskCounts::of(m_tasks);
    Q_EMIT tasksChanged(KeyedListChange::all());
    Q_EMIT workChanged();
}

void ProjectDetailModel::replaceMembers(QList<ProjectMember> members)
{
    if (changes(m_members, std::move(members)))
        Q_EMIT projectChanged();
}

void ProjectDetailModel::replaceFiles(QList<ProjectFile> files)
{
    // A change answers with the whole list: the materials are read.
    const bool firstRead = !std::exchange(m_parts.at(size_t(Part::materials)).loaded, true);
    // The comparison also stores the list, so it has to stand left of the ||. Put second, it would
    // be skipped on a first read and the files would be lost.
    if (changes(m_files, std::move(files)) || firstRead)
        Q_EMIT memoryChanged();
}

void ProjectDetailModel::replaceNotes(QList<ProjectNote> notes)
{
    if (changes(m_notes, std::move(notes)))
        Q_EMIT memoryChanged();
}

// Merges into a copy so that one comparison covers the whole save: {a:1, b:2} with saved {b:3,
// c:4} becomes {a:1, b:3, c:4}. Saving texts already held signals nothing.
void ProjectDetailModel::updateMemoryBlocks(const QMap<QString, QString>& saved)
{
    QMap<QString, QString> blocks = m_memoryBlocks;
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        blocks.insert(it.key(), it.value());
    if (changes(m_memoryBlocks, std::move(blocks)))
        Q_EMIT memoryChanged();
}

void ProjectDetailModel::setTab(ProjectTab tab)
{
    if (changes(m_tab, tab))
        Q_EMIT tabChanged();
}

QDateTime ProjectDetailModel::now() const
{
    return m_env.clock ? m_env.clock() : QDateTime::currentDateTimeUtc();
}

// Nothing is cached: the time is read on each call, so the answer can change as a deadline passes
// although no signal was sent.
ProjectAttention ProjectDetailModel::attention() const
{
    return ProjectAttention::ofCounted(m_goals, m_taskCounts.unassignedBacklog, now());
}

ProjectDashboardSummary ProjectDetailModel::dashboardSummary() const
{
    return ProjectDashboardSummary(m_members, m_taskCounts.open, m_taskCounts.unassignedBacklog, m_goals, now());
}

qint64 ProjectDetailModel::badge(ProjectTab tab) const
{
    return ProjectTabBadge::countWith(tab, m_taskCounts.waiting, m_goals, m_goalsSummary, now());
}

// Signals a change of the spinner only. screen() also reads m_project and m_notFound, so these
// should be set before the spinner is lowered, or a directly connected listener sees the old
// outcome.
void ProjectDetailModel::setLoading(bool on)
{
    if (changes(m_loading, on))
        Q_EMIT screenChanged();
}

void ProjectDetailModel::setOverviewState(bool ready, bool failed)
{
    // Kept in a variable so that both flags are stored before the single signal; joining the two
    // calls with || would skip the second whenever the first differed.
    const bool readyChanged = changes(m_overviewReady, ready);
    if (changes(m_overviewLoadFailed, failed) || readyChanged)
        Q_EMIT memoryChanged();
}

void ProjectDetailModel::setOverviewSaving(bool on)
{
    if (changes(m_overviewSaving, on))
        Q_EMIT memoryChanged();
}

void ProjectDetailModel::setWarnings(QString secondary, QString live)
{
    const bool secondaryChanged = changes(m_secondaryWarning, std::move(secondary));
    if (changes(m_liveWarning, std::move(live)) || secondaryChanged)
        Q_EMIT messagesChanged();
}

// The closures capture this model and are therefore valid only while it lives. They pass
// m_lifetime's token, not the task's ticket, so a settings write continues after stop().
void ProjectDetailModel::makeSettingsActions()
{
    // Every step hands back the task of a call, never a coroutine of its own closure: a delete
    // that went through removes this screen while its task still runs.
    ProjectSettingsActions::Steps steps;
    steps.patchSettings = [this](std::optional<QString> label, std::optional<QString> website, JSONObject settings) {
        return m_env.changes.patchSettings(m_slug, std::move(label), std::move(website), std::move(settings),
                                           m_lifetime.token());
    };
    steps.setStatus = [this](QString status) {
        return m_env.changes.setStatus(m_slug, std::move(status), m_lifetime.token());
    };
    steps.usage = [this] { return m_env.reads.usage(m_slug, m_lifetime.token()); };
    steps.tasks = [this] { return m_env.reads.tasks(m_slug, m_lifetime.token()); };
    steps.goals = [this] { return m_env.reads.goals(m_slug, m_lifetime.token()); };
    // Takes no token of this model: the directory runs the delete, and its failure text is fetched
    // from there through directoryError.
    steps.deleteProject = [this] { return m_directory.deleteProject(m_slug); };
    steps.directoryError = [this] { return m_directory.projectActionError(); };
    steps.project = [this] { return m_project; };
    steps.takeProject = [this](const Project& project) {
        // Stored before the directory is told, because its projectsChanged is forwarded as
        // projectChanged and listeners must then find the new record here.
        m_project = project;
        m_directory.setProject(project);
        Q_EMIT projectChanged();
    };
    steps.takeUsage = [this](std::optional<ProjectUsage> usage) {
        m_usage = usage;
        Q_EMIT workChanged();
    };
    steps.takeTasks = [this](QList<ProjectTask> tasks) { replaceTasks(std::move(tasks)); };
    steps.takeGoals = [this](ProjectGoalsResponse goals) { takeGoals(std::move(goals)); };
    steps.setError = [this](QString text) { setError(std::move(text)); };
    steps.clearTaskDraft = [this] { m_taskBoard->setDraft(QString()); };
    steps.reloadFeed = [this] { return m_feed->reload(); };
    m_settings = std::make_unique<ProjectSettingsActions>(std::move(steps), &m_work);
}

// List and summary are replaced together before the signal, so the badge does not combine two
// replies. Signals even when the goals are equal.
void ProjectDetailModel::takeGoals(ProjectGoalsResponse goals)
{
    m_goals = std::move(goals.goals);
    m_goalsSummary = std::move(goals.summary);
    Q_EMIT workChanged();
}

QCoro::Task<void> ProjectDetailModel::reloadGoals()
{
    // The ticket lives in the coroutine's own frame and is checked right after the wait, before
    // any member is touched, as the model may be gone by then.
    const LatestWins::Ticket ticket = m_goalsReload.begin();
    // The ticket orders reloads among themselves; this number orders them against the goals reads
    // of loads and refreshes too. If this is read 5 and read 6 has already shown its goals, reply
    // 5 loses its value below, neither branch runs, and the feed still reloads.
    const quint64 asked = ++m_goalsAsked;
    Outcome<ProjectGoalsResponse> goals = co_await attempt(m_env.reads.goals(m_slug, ticket.token()));
    // Superseded or gone: the newer reload reads the feed.
    if (!ticket.isCurrent())
        co_return;
    // Recorded before the signals below, so listeners find the new read state, and recorded even
    // if the goals themselves are then dropped as outdated.
    noteRead(Part::goals, goals.failure, goalsLoadFailedText);
    takeGoalsAsked(asked, goals);
    if (!goals)
        Q_EMIT workChanged(); // the goals' failure line follows the read
    else if (goals.value) // without one, a read that went out later shows newer goals already
        takeGoals(std::move(*goals));
    // Reached after a failed read as well. It stays last because the model may end during this
    // wait, and nothing after it may touch a member.
    co_await m_feed->reload();
}
