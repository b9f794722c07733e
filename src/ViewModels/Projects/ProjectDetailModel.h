#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Billing/ProjectUsage.h"
#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalsSummary.h"
#include "Models/Memory/ProjectFile.h"
#include "Models/Memory/ProjectKnowledgeNote.h"
#include "Models/Memory/ProjectKnowledgeTable.h"
#include "Models/Memory/ProjectNote.h"
#include "Models/Agents/Project.h"
#include "Models/Projects/ProjectAttention.h"
#include "Models/Projects/ProjectDashboardSummary.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Projects/ProjectOverview.h"
#include "Models/Projects/ProjectTab.h"
#include "Models/Projects/ProjectTask.h"
#include "ViewModels/Foundation/KeyedListChange.h"
#include "ViewModels/Projects/ProjectTaskCounts.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Memory/ProjectMemorySource.h"
#include "ViewModels/Projects/ProjectChanges.h"
#include "ViewModels/Projects/ProjectOverviewEdits.h"
#include "ViewModels/Projects/ProjectReads.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

class AgentDirectory;
class DirectoryNavigation;
class ProjectActionsModel;
class ProjectActivityFeedModel;
class ProjectMaterialsTabModel;
class ProjectPeopleModel;
class ProjectSettingsActions;
class ProjectTaskBoardModel;
class SidePanelModel;
struct ProjectDetailResponse;
struct ProjectGoalsResponse;
struct ProjectMemoryResponse;

// The screen of one project: everything it read about the project, which tab it shows, the
// models of its tabs, and its one task, which loads the project and then keeps it fresh. One
// model per slug, kept by the session's ProjectModelStore while its screen comes and goes: the
// screen shown again for the project shows the model as it was left, and a write the owner
// started runs to its end under the model, whichever screen shows meanwhile. Main thread only.
//
// The task (start) first loads the project with its participants, then its materials,
// memory, tasks, goals and spend, then the newest page of the activity feed; after that it
// refreshes the project, tasks, goals, spend and the feed 20 s after each load or refresh
// ended, so refreshes never overlap and a slow one delays the next. The requests after the
// project go out together, and their replies are taken, and failed parts named, in that
// order. Until the project has been read once, each refresh is the first load again, run
// without the spinner, so a project that could not be read at first arrives whole.
//
// Every load and refresh tells the directory the project's participants, and every refresh
// the project record too, so the sidebar stays in step. A refused session (401) goes to
// `onUnauthorized`. The task ends when the screen goes (stop) or the model goes: nothing it
// still awaits writes to the model afterwards, while what it told the directory stays told.
// Shown again, the model refreshes at once, without the spinner, then every 20 s.
//
// A tab's model is made the first time the tab is chosen (Services::makeTabModel) and kept
// with the screen's model: going to another tab and back shows it as it was left.
class ProjectDetailModel : public QObject {
    Q_OBJECT
public:
    // What the screen shows: a spinner, the project, "Project not found", or why the project
    // could not be read with a way to try again.
    enum class Screen { Loading, Project, NotFound, Failed };

    // Waits `duration`; ends early with APIError::cancelled when the token is cancelled.
    using SleepFunction = std::function<QCoro::Task<void>(std::chrono::milliseconds, CancellationToken)>;

    struct Services {
        ProjectReads reads;
        // What the task board and the People tab send; an absent change sends nothing.
        ProjectChanges changes;
        // The overview's saves, links and uploads.
        ProjectOverviewEdits edits;
        // cancellableSleep when absent.
        SleepFunction sleep;
        // The sign-in path, taken when the service refuses the session.
        std::function<void()> onUnauthorized;
        // The main window's side panel, where the project's documents open; null without one.
        SidePanelModel* sidePanel = nullptr;
        // The time against which review deadlines are judged; the system's UTC clock when absent.
        std::function<QDateTime()> clock;
        // Makes the model of a tab the first time the tab is chosen; null for a tab whose view
        // needs none but this model.
        std::function<std::unique_ptr<QObject>(ProjectTab, ProjectDetailModel&)> makeTabModel;
    };

    static constexpr std::chrono::milliseconds refreshInterval{20000};
    // How long a list of goals a refresh compares with the one held on the main thread; a
    // longer one is compared on the thread pool.
    static constexpr qsizetype goalsComparedAtOnce = 2000;
    static inline const QString loadFailedText = QStringLiteral("Could not load the project.");

    ProjectDetailModel(QString slug, AgentDirectory& directory, DirectoryNavigation& navigation,
                       Services services, QObject* parent = nullptr);
    ~ProjectDetailModel() override;

    const QString& slug() const { return m_slug; }
    SidePanelModel* sidePanel() const { return m_env.sidePanel; }
    const Services& services() const { return m_env; }
    // Takes the sign-in path when one of the failures is a refused session. Signing out may
    // end this screen and the models it owns: a caller touches none of them afterwards.
    void signOutOnUnauthorized(std::initializer_list<std::exception_ptr> failures);
    // The sidebar's directory, which the screen tells what it learns of the project.
    AgentDirectory& directory() const { return m_directory; }
    // What the main window has selected and opened, which the screen's links move.
    DirectoryNavigation& navigation() const { return m_navigation; }
    // What the screen reads; the overview's cards read their own data through it.
    const ProjectReads& reads() const { return m_env.reads; }

    // ---- The task ------------------------------------------------------------------------

    // A screen shows the model: starts its task, with the first load the first time, else a
    // refresh at once; while the task runs, does nothing more.
    void start();
    // A screen that started the model went: with no other showing it, the task ends (its loads
    // are cancelled); the writes on their way run on.
    void stop();
    // Some write the owner started here (or in a tab's model) has not ended yet.
    bool hasWorkInFlight() const { return m_work.any(); }
    // What the writes of the screen and its tabs hold while they run.
    WorkInFlight& work() { return m_work; }

    // The model of a tab, made the first time it is asked for and kept with this model; null
    // when the tab has none.
    QObject* tabModel(ProjectTab tab);
    // Where the content of a tab was scrolled to when it was left (0 before).
    int tabScroll(ProjectTab tab) const;
    void setTabScroll(ProjectTab tab, int offset);
    // Starts over with a first load and the spinner: for a screen whose first load failed.
    // Whatever the task still awaited is dropped. Nothing happens while the spinner shows.
    void retry();
    // Reads the project again at once, for a change made on the service that its record should
    // show (a new logo), superseding the refresh that waits or runs; refreshes go on every 20 s
    // from there. Only while a screen shows the project: the next showing refreshes at once.
    void reloadNow();

    // ---- What the screen shows -------------------------------------------------------------

    Screen screen() const;
    // The first load runs; the screen shows only the spinner.
    bool loading() const { return m_loading; }
    // Why the project could not be read (the Failed screen): the service's description where it
    // gave one, else "Could not load the project.".
    const QString& loadFailure() const { return m_loadFailure; }

    const std::optional<Project>& project() const { return m_project; }
    // The record the header names: the directory's copy of this project when it lists one
    // (the sidebar may know a newer name), else the screen's own.
    std::optional<Project> headerProject() const;
    // The project's status is exactly "archived".
    bool isArchived() const { return m_project && m_project->isArchived(); }
    const QList<ProjectMember>& members() const { return m_members; }

    const QList<ProjectFile>& files() const { return m_files; }
    const QMap<QString, QString>& memoryBlocks() const { return m_memoryBlocks; }
    // A change of the Memory tab has ended: every view of the memory draws again.
    void endMemoryChange();
    const QList<ProjectNote>& notes() const { return m_notes; }
    const QList<ProjectKnowledgeNote>& knowledgeNotes() const { return m_knowledgeNotes; }
    const QList<ProjectKnowledgeTable>& projectTables() const { return m_projectTables; }
    // The profile: its description is the project's brief, the rest comes from the memory.
    const ProjectOverview& overview() const { return m_overview; }
    // The profile was read from the project's memory / reading the memory failed.
    bool overviewReady() const { return m_overviewReady; }
    bool overviewLoadFailed() const { return m_overviewLoadFailed; }
    // The memory has been read once. Until then the screen holds no materials, blocks or notes
    // of the project but empty stand-ins, and a control that would save any of them must stand
    // disabled: a save would write the stand-ins over what the service stores.
    bool memoryLoaded() const { return m_memoryLoaded; }

    // The lists a read may fail to bring while the project is there. Until one has been read
    // once, its sections show why it is missing, with Retry, where the list would be, never
    // an empty list, and the header's counts of it show "—"; a later failed read keeps the
    // list and says so in the warning line.
    enum class Part { materials, tasks, goals };
    static inline const QString materialsLoadFailedText = QStringLiteral("Could not load the materials.");
    static inline const QString tasksLoadFailedText = QStringLiteral("Could not load the tasks.");
    static inline const QString goalsLoadFailedText = QStringLiteral("Could not load the goals.");
    // The part has been read once (or a change answered with it).
    bool hasLoaded(Part part) const { return state(part).loaded; }
    // Why the part's last read failed while it was never read; empty otherwise.
    QString loadFailure(Part part) const { return state(part).loaded ? QString() : state(part).failure; }
    // Reads the part again (its section's Retry); the section follows what comes. The goals
    // go through reloadGoals.
    QCoro::Task<void> retryLoad(Part part);

    const QList<ProjectTask>& tasks() const { return m_tasks; }
    const QList<ProjectGoal>& goals() const { return m_goals; }
    const std::optional<ProjectGoalsSummary>& goalsSummary() const { return m_goalsSummary; }
    const std::optional<ProjectUsage>& usage() const { return m_usage; }

    ProjectActivityFeedModel& feed() const { return *m_feed; }
    // The Tasks tab and the People tab (with the add-member sheet).
    ProjectTaskBoardModel& taskBoard() const { return *m_taskBoard; }
    ProjectPeopleModel& people() const { return *m_people; }
    // Saving the settings, archiving or reactivating, and deleting the project.
    ProjectSettingsActions& settingsActions() const { return *m_settings; }
    // The header's menus and the delete's confirmation.
    ProjectActionsModel& actions() const { return *m_actions; }

    // Reads the goals and their summary again after a change (a goal action, a proposal
    // decided, a metric changed), then restarts the activity feed from its newest page. A
    // failed read is silent: the goals stay as they were and the feed reloads all the same.
    // A newer reload supersedes one still waiting, whose reply is dropped.
    QCoro::Task<void> reloadGoals();
    // The Materials tab's link field, uploads and removals; they outlive the tab's view.
    ProjectMaterialsTabModel& materialsTab() const { return *m_materialsTab; }

    // What a change answered: the board, and the participants, after it.
    void replaceTasks(QList<ProjectTask> tasks);
    void replaceMembers(QList<ProjectMember> members);
    // What a change of the materials answered, or the list after a removal.
    void replaceFiles(QList<ProjectFile> files);
    // What a change of the shared notes answered.
    void replaceNotes(QList<ProjectNote> notes);
    // The memory blocks after a save of some of them: each given block takes its text, the
    // others stay as they are.
    void updateMemoryBlocks(const QMap<QString, QString>& saved);

    // The last failure of an action of the screen, shown under the tab content; empty for none.
    const QString& error() const { return m_error; }
    void setError(QString text);
    // The first load's partial-failure sentence, and the last refresh's.
    const QString& secondaryWarning() const { return m_secondaryWarning; }
    const QString& liveWarning() const { return m_liveWarning; }
    // The warning line under the content: both sentences, each only when it says something.
    QString statusWarning() const;

    // "qx-sidebar-collapsed", which the main window keeps for its sidebar.
    bool sidebarCollapsed() const { return m_sidebarCollapsed; }

    ProjectTab tab() const { return m_tab; }
    void setTab(ProjectTab tab);
    // The moment the screen judges review deadlines at (the environment's clock).
    QDateTime now() const;
    // What waits for the owner, and the counts of the header and the overview, at now().
    ProjectAttention attention() const;
    ProjectDashboardSummary dashboardSummary() const;

    // How many things of the tab wait for the owner (the tab bar's badge), at now(): the badge,
    // the attention card and the header judge a review deadline at the same moment.
    qint64 badge(ProjectTab tab) const;

    // ---- The overview's brief, profile and materials (ProjectDetailModelOverview.cpp) --------
    //
    // Each answers nothing when it is done (or had nothing to do), else the text for the
    // editor; a change the service took clears the error line, one it refused writes its text
    // there. What the owner typed is never dropped: a part that could not be saved keeps the
    // editor open on the draft. Nothing answers once the model is gone.

    static inline const QString alreadySavingText = QStringLiteral("The project overview is already saving.");
    static inline const QString overLimitText =
        QStringLiteral("Description or project context is over its storage limit.");
    static inline const QString briefFailedText = QStringLiteral("Description could not be saved.");
    static inline const QString contextFailedText = QStringLiteral("Project context could not be saved.");
    static inline const QString contextLoadFailedText = ProjectMemorySource::memoryLoadFailedText;
    static inline const QString linkSchemeText = QStringLiteral("A link has to start with http:// or https://");
    static inline const QString linkFailedText = QStringLiteral("Could not add the link.");
    static inline const QString uploadFailedText = QStringLiteral("Upload failed.");

    // A save of the brief and profile waits for the service.
    bool overviewSaving() const { return m_overviewSaving; }
    // Saves the owner's edited profile, each field trimmed: the description as the project's
    // brief first, then the other eight as the memory block "shared_md", each only when it
    // differs from what is stored; nothing is sent when neither does. A refused part is named
    // ("Description could not be saved.", "Project context could not be saved.", joined by a
    // blank when both were refused) and the shown profile keeps what is stored for that part.
    QCoro::Task<std::optional<QString>> saveOverview(ProjectOverview edited);
    // Reads the project's memory again and the profile from it.
    QCoro::Task<void> retryOverview();
    // Adds one web address (trimmed; it must start with "http://" or "https://") to the
    // materials, which become the service's list.
    QCoro::Task<std::optional<QString>> addOverviewLink(QString text);
    // Uploads local files to the materials; the files the service or the uploader refused are
    // answered one "name: reason" each, joined by " · ".
    QCoro::Task<std::optional<QString>> uploadOverviewFiles(QList<QUrl> files);

Q_SIGNALS:
    // The screen, the spinner or the failure text.
    void screenChanged();
    // The project record, its participants or the directory's copy.
    void projectChanged();
    // The materials, the memory or the profile.
    void memoryChanged();
    // The tasks, the goals, their summary or the spend.
    void workChanged();
    // The board's cards, or whether they could be read, changed (before workChanged tells it):
    // the cards replaced in their places, or the whole board. A refresh that brings the board
    // as it stands tells nothing.
    void tasksChanged(const KeyedListChange& change);
    // The error or a warning.
    void messagesChanged();
    void tabChanged();
    void sidebarCollapsedChanged();
    // hasWorkInFlight() changed.
    void workInFlightChanged();

private:
    // With `refreshFirst` (a screen shown again) the loop begins with a refresh, not a load.
    QCoro::Task<void> run(LatestWins::Ticket ticket, bool refreshFirst);
    QCoro::Task<void> firstLoad(LatestWins::Ticket ticket, bool spinner);
    QCoro::Task<void> refresh(LatestWins::Ticket ticket);
    void failFirstLoad(std::exception_ptr failure);
    // The directory hears the participants (and with `record` the project record too); it
    // may outlive the screen, or go before it.
    static void tellDirectory(const QPointer<AgentDirectory>& directory, const QString& slug,
                              const ProjectDetailResponse& detail, bool record);
    // Each answers whether what it took differs from what was held.
    bool takeDetail(const ProjectDetailResponse& detail);
    // The profile, when it was read already (off the main thread), else read now.
    void takeMemory(const ProjectMemoryResponse& memory, std::optional<ProjectOverview> profile = std::nullopt);
    static QString sharedProfile(const ProjectMemoryResponse& memory);
    // The tasks, goals and spend that came, naming in `failed` those that did not.
    bool takeWork(const Outcome<QList<ProjectTask>>& tasks, const Outcome<ProjectGoalsResponse>& goals,
                  const Outcome<ProjectUsage>& usage, QStringList& failed);
    // Takes the board that was read and tells what of it changed (all of it with
    // `readStateChanged`, as the board's failure line follows the read); whether anything did.
    bool takeTasks(const QList<ProjectTask>& tasks, bool readStateChanged);
    // The board was read again after its read failed (retryLoad).
    void tasksReread();
    void setLoading(bool on);
    void setOverviewState(bool ready, bool failed);
    void setWarnings(QString secondary, QString live);
    void setOverviewSaving(bool on);
    void makeSettingsActions();
    void takeGoals(ProjectGoalsResponse goals);
    // Every goals read (the first load's, a refresh's, a reload's) is numbered as it goes out;
    // a reply is taken only while no read that went out after it has shown its goals: `goals`
    // loses its value otherwise.
    void takeGoalsAsked(quint64 asked, Outcome<ProjectGoalsResponse>& goals);

    struct PartState {
        bool loaded = false;
        QString failure; // of the last read, while none succeeded
    };
    const PartState& state(Part part) const { return m_parts.at(size_t(part)); }
    // What a read of the part came to (its failure, none on success): loaded on success, its
    // text on a failure; a cancellation changes nothing.
    void noteRead(Part part, const std::exception_ptr& failure, const QString& fallback);
    // Reads the part into `into` again and tells `changed`.
    template <class T>
    QCoro::Task<void> reread(Part part, ProjectReads::Read<T> read, T& into, QString fallback,
                             void (ProjectDetailModel::*changed)());

    const QString m_slug;
    AgentDirectory& m_directory;
    DirectoryNavigation& m_navigation;
    const Services m_env;

    bool m_loading = true;
    bool m_notFound = false;
    QString m_loadFailure;
    std::optional<Project> m_project;
    QList<ProjectMember> m_members;
    QList<ProjectFile> m_files;
    QMap<QString, QString> m_memoryBlocks;
    QList<ProjectNote> m_notes;
    QList<ProjectKnowledgeNote> m_knowledgeNotes;
    QList<ProjectKnowledgeTable> m_projectTables;
    ProjectOverview m_overview;
    bool m_overviewReady = false;
    bool m_overviewLoadFailed = false;
    bool m_memoryLoaded = false;
    std::array<PartState, 3> m_parts;
    QList<ProjectTask> m_tasks;
    // What the header, overview and tab bar count of `m_tasks`, kept with it.
    ProjectTaskCounts m_taskCounts;
    QList<ProjectGoal> m_goals;
    std::optional<ProjectGoalsSummary> m_goalsSummary;
    std::optional<ProjectUsage> m_usage;
    QString m_error;
    QString m_secondaryWarning;
    QString m_liveWarning;
    bool m_sidebarCollapsed = false;
    ProjectTab m_tab = ProjectTab::Overview;

    bool m_overviewSaving = false;

    std::unique_ptr<ProjectActivityFeedModel> m_feed;
    std::unique_ptr<ProjectTaskBoardModel> m_taskBoard;
    std::unique_ptr<ProjectPeopleModel> m_people;
    std::unique_ptr<ProjectSettingsActions> m_settings;
    std::unique_ptr<ProjectActionsModel> m_actions;
    std::unique_ptr<ProjectMaterialsTabModel> m_materialsTab;
    std::map<ProjectTab, std::unique_ptr<QObject>> m_tabModels;
    std::map<ProjectTab, int> m_tabScroll;
    WorkInFlight m_work;
    // The overview's changes run under it; it ends first in the destructor.
    Lifetime m_lifetime;
    bool m_started = false;
    // How many screens show the model (each starts it once and stops it when it goes).
    int m_shownBy = 0;
    LatestWins m_goalsReload{QStringLiteral("project goals")};
    quint64 m_goalsAsked = 0;
    quint64 m_goalsShownFrom = 0;
    // The screen's task; destroyed first, so nothing the task awaits writes to a model in
    // destruction.
    LatestWins m_task{QStringLiteral("project screen")};
};
