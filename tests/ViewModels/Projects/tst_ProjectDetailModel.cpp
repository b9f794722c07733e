#include "FakeProjectReads.h"
#include "Models/Projects/ProjectOverviewCodec.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectSettingsActions.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QCoroFuture>
#include <QFuture>
#include <QJsonArray>
#include <QPromise>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>

using namespace std::chrono_literals;
using Screen = ProjectDetailModel::Screen;

namespace {

const QString slug = QStringLiteral("shop");

ProjectDetailResponse detailOf(const QString& label, const QString& brief = QStringLiteral("Sell stoneware online."))
{
    const QJsonObject member{{"id", "pm1"},
                             {"member_kind", "agent"},
                             {"note", ""},
                             {"agent", QJsonObject{{"id", "a-ada"}, {"name", "Ada"}}}};
    return ProjectDetailResponse::fromJson(QJsonObject{
        {"project", QJsonObject{{"id", "p1"}, {"slug", slug}, {"label", label}, {"brief", brief}, {"status", "active"}}},
        {"members", QJsonArray{member}}});
}

ProjectTask task(const QString& id, const QString& status = QStringLiteral("backlog"))
{
    ProjectTask t;
    t.id = id;
    t.text = QStringLiteral("Photograph the glazes");
    t.status = status;
    t.assigneeKind = QStringLiteral("none");
    t.assigneeLabel = QStringLiteral("Unassigned");
    return t;
}

ProjectEventsResponse onePage(qint64 id)
{
    ProjectEventsResponse page;
    page.events = {aProjectEvent(id)};
    return page;
}

// Which error a read fails with, by a name the tables can carry.
APIError errorNamed(const QString& name)
{
    if (name == QLatin1String("not found"))
        return APIError::server(404, QStringLiteral("Project not found"));
    if (name == QLatin1String("server"))
        return APIError::server(500, QStringLiteral("The project service is resting."));
    if (name == QLatin1String("server without text"))
        return APIError::server(502, QString());
    if (name == QLatin1String("transport"))
        return APIError::transport(QStringLiteral("The network connection was lost."));
    if (name == QLatin1String("unreadable"))
        return APIError::decoding(QStringLiteral("the project"));
    if (name == QLatin1String("unauthorized"))
        return APIError::unauthorized();
    return APIError::cancelled();
}

const QStringList firstLoadParts{"files", "memory", "tasks", "goals", "usage"};

} // namespace

// The project screen's model: its first load and the states it ends in, the live refresh on
// its clock, the failed parts it names, and what it tells the directory.
class TestProjectDetailModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    QTemporaryDir m_cookies;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<FakeProjectReads> service;
    std::unique_ptr<APIClient> api;
    std::unique_ptr<AgentListViewModel> directory;
    std::unique_ptr<ProjectDetailModel> model;
    int signOuts = 0;

    void make()
    {
        ProjectDetailModel::Services environment;
        environment.reads = service->reads();
        environment.sleep = clock->sleep();
        environment.onUnauthorized = [this] { ++signOuts; };
        model = std::make_unique<ProjectDetailModel>(slug, directory->directory(), directory->navigation(), std::move(environment));
    }
    // Made and started; the first load answers.
    void open()
    {
        make();
        model->start();
        drainEvents();
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectDetailModel")); }
    void init()
    {
        clock = std::make_unique<ManualClock>();
        service = std::make_unique<FakeProjectReads>(clock.get());
        service->detail = detailOf(QStringLiteral("Ceramics webshop"));
        service->tasks = {task(QStringLiteral("t1"))};
        service->events = [](std::optional<qint64>) { return onePage(41); };
        api = std::make_unique<APIClient>(QUrl(QStringLiteral("http://127.0.0.1:9")),
                                          m_cookies.filePath(QStringLiteral("cookies")));
        directory = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*api));
        signOuts = 0;
    }
    void cleanup()
    {
        model.reset();
        drainEvents();
        directory.reset();
        api.reset();
        service.reset();
        clock.reset();
    }

    // ---- Construction ------------------------------------------------------------------

    // A new screen waits for its project with nothing of it, on the overview, and reads the
    // sidebar's folded state from the preferences.
    void aNewScreenStartsEmpty_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::newRow("sidebar shown") << false;
        QTest::newRow("sidebar folded away") << true;
    }
    void aNewScreenStartsEmpty()
    {
        QFETCH(bool, collapsed);
        ShellPreferences::sidebarCollapsed().set(collapsed);
        make();
        QCOMPARE(model->screen(), Screen::Loading);
        QVERIFY(model->loading());
        QCOMPARE(model->overview(), ProjectOverview());
        QVERIFY(!model->overviewReady() && !model->overviewLoadFailed() && !model->memoryLoaded());
        QCOMPARE(model->tab(), ProjectTab::Overview);
        QCOMPARE(model->sidebarCollapsed(), collapsed);
        QVERIFY(service->calls.isEmpty()); // nothing is asked before the screen starts
        ShellPreferences::sidebarCollapsed().set(!collapsed);
        QCOMPARE(model->sidebarCollapsed(), !collapsed);
    }

    // ---- The first load ----------------------------------------------------------------

    // How the first load ends by the project's read: only the service's 404 is "not found";
    // any other failure shows its description, or a fixed sentence without one.
    void firstLoadStates_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the project") << "" << int(Screen::Project) << "";
        QTest::newRow("not found") << "not found" << int(Screen::NotFound) << "";
        QTest::newRow("a server error") << "server" << int(Screen::Failed) << "The project service is resting.";
        QTest::newRow("a server error without text") << "server without text" << int(Screen::Failed)
                                                     << "Could not load the project.";
        QTest::newRow("a lost connection") << "transport" << int(Screen::Failed) << "The network connection was lost.";
        QTest::newRow("an unreadable reply") << "unreadable" << int(Screen::Failed) << "Unexpected response: the project";
        QTest::newRow("a refused session") << "unauthorized" << int(Screen::Failed)
                                           << "Session expired — please sign in again.";
    }
    void firstLoadStates()
    {
        QFETCH(QString, failure);
        QFETCH(int, screen);
        QFETCH(QString, shown);
        if (!failure.isEmpty())
            service->fail(QStringLiteral("detail"), errorNamed(failure));
        service->hold(QStringLiteral("detail"));
        make();
        model->start();
        drainEvents();
        QCOMPARE(model->screen(), Screen::Loading);
        service->releaseAll();
        QCOMPARE(int(model->screen()), screen);
        QCOMPARE(model->loadFailure(), shown);
        QCOMPARE(signOuts, failure == QLatin1String("unauthorized") ? 1 : 0);
        if (failure.isEmpty()) {
            QCOMPARE(service->readsCalled(),
                     (QStringList{"detail", "files", "memory", "tasks", "goals", "usage", "events"}));
        } else {
            // Nothing else is asked without the project.
            QCOMPARE(service->readsCalled(), QStringList{"detail"});
            QVERIFY(!model->project());
        }
    }

    // Every part after the project may fail on its own: the project shows with what came, and
    // the warning names the failed parts in their fixed order.
    void partialFailures_data()
    {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QString>("warning");
        QTest::newRow("nothing") << QStringList{} << "";
        QTest::newRow("the memory") << QStringList{"memory"} << "Project opened, but memory could not be refreshed.";
        QTest::newRow("spend and materials")
            << QStringList{"usage", "files"} << "Project opened, but materials, usage could not be refreshed.";
        QTest::newRow("everything but the project")
            << firstLoadParts << "Project opened, but materials, memory, tasks, goals, usage could not be refreshed.";
    }
    void partialFailures()
    {
        QFETCH(QStringList, failing);
        QFETCH(QString, warning);
        for (const QString& read : failing)
            service->fail(read, APIError::server(500, QStringLiteral("Internal error")));
        service->files = {ProjectFile{}};
        service->memory.blocks = QMap<QString, QString>{{QStringLiteral("shared_md"), QStringLiteral("Potters")}};
        open();
        QCOMPARE(model->screen(), Screen::Project);
        QCOMPARE(model->secondaryWarning(), warning);
        QCOMPARE(model->statusWarning(), warning);
        QVERIFY(model->error().isEmpty());
        QCOMPARE(model->project()->label, QStringLiteral("Ceramics webshop"));
        QCOMPARE(model->files().size(), failing.contains("files") ? 0 : 1);
        QCOMPARE(model->tasks().size(), failing.contains("tasks") ? 0 : 1);
        QCOMPARE(model->usage().has_value(), !failing.contains("usage"));
        const bool memoryFailed = failing.contains("memory");
        QCOMPARE(model->memoryLoaded(), !memoryFailed);
        QCOMPARE(model->overviewReady(), !memoryFailed);
        QCOMPARE(model->overviewLoadFailed(), memoryFailed);
        QCOMPARE(model->overview().description, QStringLiteral("Sell stoneware online."));
        QCOMPARE(model->overview().productAudience, memoryFailed ? QString() : QStringLiteral("Potters"));
        QCOMPARE(model->feed().events().size(), 1);
    }

    // The parts go out together and may answer in any order; they are taken, and failures
    // named, in their fixed order once all have answered.
    void partsAnswerInAnyOrder()
    {
        for (const QString& read : firstLoadParts)
            service->hold(read);
        service->fail(QStringLiteral("files"), APIError::transport(QStringLiteral("offline")));
        service->fail(QStringLiteral("usage"), APIError::transport(QStringLiteral("offline")));
        open();
        QCOMPARE(service->inFlight(), 5); // together, not one after another
        for (const char* read : {"usage", "goals", "tasks", "memory"}) {
            service->release(read);
            QVERIFY(model->tasks().isEmpty()); // nothing is taken before the parts before it
            QCOMPARE(model->screen(), Screen::Loading);
        }
        service->release(QStringLiteral("files"));
        QCOMPARE(model->screen(), Screen::Project);
        QCOMPARE(model->tasks().size(), 1);
        QCOMPARE(model->secondaryWarning(), QStringLiteral("Project opened, but materials, usage could not be refreshed."));
    }

    // The profile comes from the memory's "shared_md" block, read from empty text when there
    // is none, with the brief as its description; one longer than the service keeps is read
    // off the main thread, to the same profile.
    void theProfileComesFromMemory_data()
    {
        QTest::addColumn<bool>("blocks");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("audience");
        ProjectOverview profile;
        profile.productAudience = QStringLiteral("Stoneware for cafés");
        QTest::newRow("no blocks at all") << false << "" << "";
        QTest::newRow("no profile block") << true << "" << "";
        QTest::newRow("a profile document") << true << ProjectOverviewCodec::serialize(profile) << "Stoneware for cafés";
        const QString overLong = QString(ProjectOverviewCodec::documentLimit + 1000, u'x');
        QTest::newRow("a text longer than is kept") << true << overLong << overLong;
    }
    void theProfileComesFromMemory()
    {
        QFETCH(bool, blocks);
        QFETCH(QString, document);
        QFETCH(QString, audience);
        if (blocks) {
            QMap<QString, QString> stored{{QStringLiteral("decisions_md"), QStringLiteral("Ship on Fridays")}};
            if (!document.isEmpty())
                stored.insert(QStringLiteral("shared_md"), document);
            service->memory.blocks = stored;
        }
        open();
        QTRY_VERIFY(model->overviewReady());
        QVERIFY(model->memoryLoaded());
        QCOMPARE(model->overview().description, QStringLiteral("Sell stoneware online."));
        QCOMPARE(model->overview().productAudience, audience);
        QCOMPARE(model->memoryBlocks().size(), blocks ? (document.isEmpty() ? 1 : 2) : 0);
    }

    // The first load tells the directory the project's participants.
    void theDirectoryHearsTheRoster()
    {
        open();
        QCOMPARE(directory->directory().projectRosters().value(slug).size(), 1);
        QCOMPARE(directory->directory().projectRosters().value(slug).first().agent->name, QStringLiteral("Ada"));
    }

    // ---- The live refresh --------------------------------------------------------------

    // A refresh starts a whole interval after the load or refresh before it ended, and asks
    // for the project, tasks, goals, spend and the feed, never the materials or memory.
    void refreshesTwentySecondsAfterTheLastEnded()
    {
        open();
        QCOMPARE(clock->asked, QList<std::chrono::milliseconds>{20000ms});
        clock->advance(19999ms);
        QCOMPARE(service->callsOf("detail").size(), 1);
        clock->advance(1ms);
        QCOMPARE(service->callsOf("detail").size(), 2);
        QCOMPARE(service->callsOf("detail").last().at, 20000);
        QCOMPARE(service->readsCalled().mid(7), (QStringList{"detail", "tasks", "goals", "usage", "events"}));
        QCOMPARE(clock->asked.size(), 2);
        clock->advance(20000ms);
        QCOMPARE(service->callsOf("detail").size(), 3);
        QCOMPARE(service->callsOf("detail").last().at, 40000);
        QCOMPARE(service->callsOf("files").size(), 1);
        QCOMPARE(service->callsOf("memory").size(), 1);
    }

    // A slow refresh delays the next one, and none overlaps another.
    void aSlowRefreshDelaysTheNext()
    {
        open();
        service->hold(QStringLiteral("tasks"));
        clock->advance(20000ms);
        QCOMPARE(service->inFlight("tasks"), 1);
        clock->advance(60000ms); // the refresh still waits for its tasks
        QCOMPARE(service->callsOf("detail").size(), 2);
        QCOMPARE(clock->sleeping(), 0);
        service->release(QStringLiteral("tasks")); // ends at 80 s
        QCOMPARE(clock->sleeping(), 1);
        clock->advance(19999ms);
        QCOMPARE(service->callsOf("detail").size(), 2);
        clock->advance(1ms);
        QCOMPARE(service->callsOf("detail").size(), 3);
        QCOMPARE(service->callsOf("detail").last().at, 100000);
    }

    // A refresh whose every read fails names them all and changes nothing else.
    void aFailedRefreshNamesItsParts()
    {
        service->fail(QStringLiteral("memory"), APIError::transport(QStringLiteral("offline")));
        open();
        const Project before = *model->project();
        for (const char* read : {"detail", "tasks", "goals", "usage", "events"})
            service->fail(read, APIError::transport(QStringLiteral("offline")));
        service->tasks = {};
        clock->advance(20000ms);
        QCOMPARE(model->liveWarning(), QStringLiteral("Live update is partial: project, tasks, goals, usage."));
        QCOMPARE(model->statusWarning(), QStringLiteral("Project opened, but memory could not be refreshed. "
                                                        "Live update is partial: project, tasks, goals, usage."));
        QCOMPARE(*model->project(), before);
        QCOMPARE(model->tasks().size(), 1);
        QCOMPARE(model->feed().events().size(), 1);
        QCOMPARE(model->screen(), Screen::Project);

        // A refresh that reads everything clears its own warning, not the first load's.
        for (const char* read : {"detail", "tasks", "goals", "usage", "events"})
            service->succeed(read);
        clock->advance(20000ms);
        QVERIFY(model->liveWarning().isEmpty());
        QCOMPARE(model->statusWarning(), QStringLiteral("Project opened, but memory could not be refreshed."));
    }

    // A new name given elsewhere reaches the screen, the sidebar and the profile at once.
    void aRefreshBringsANewName()
    {
        open();
        directory->directory().setProject(model->project().value());
        service->detail = detailOf(QStringLiteral("Stoneware shop"), QStringLiteral("Sell stoneware in Sweden."));
        service->tasks = {task(QStringLiteral("t1")), task(QStringLiteral("t2"), QStringLiteral("failed"))};
        QSignalSpy badges(model.get(), &ProjectDetailModel::workChanged);
        clock->advance(20000ms);
        QCOMPARE(model->project()->label, QStringLiteral("Stoneware shop"));
        QCOMPARE(model->headerProject()->label, QStringLiteral("Stoneware shop"));
        QCOMPARE(directory->directory().projects().first().label, QStringLiteral("Stoneware shop"));
        QCOMPARE(model->overview().description, QStringLiteral("Sell stoneware in Sweden."));
        QCOMPARE(model->badge(ProjectTab::Tasks), 2);
        QVERIFY(!badges.isEmpty());
    }

    // A refresh whose replies equal what shows announces nothing, so no row anywhere is made
    // again; one that changes a part announces that part alone.
    void aRefreshAnnouncesOnlyWhatChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("project");
        QTest::addColumn<int>("memory");
        QTest::addColumn<int>("work");
        QTest::newRow("the same replies") << "none" << 0 << 0 << 0;
        QTest::newRow("one task changed") << "task" << 0 << 0 << 1;
        QTest::newRow("one task added") << "added task" << 0 << 0 << 1;
        QTest::newRow("the spend changed") << "usage" << 0 << 0 << 1;
        QTest::newRow("a participant changed") << "member" << 1 << 0 << 0;
        // The screen's record, then the directory's copy the header names.
        QTest::newRow("the brief changed") << "brief" << 2 << 1 << 0;
    }
    void aRefreshAnnouncesOnlyWhatChanged()
    {
        QFETCH(QString, change);
        QFETCH(int, project);
        QFETCH(int, memory);
        QFETCH(int, work);
        service->usage = ProjectUsage{1.5, 40, false, false};
        open();
        // The directory lists the project as the sidebar does.
        directory->directory().setProject(model->project().value());
        clock->advance(20000ms);
        if (change == QLatin1String("task"))
            service->tasks = {task(QStringLiteral("t1"), QStringLiteral("done"))};
        if (change == QLatin1String("added task"))
            service->tasks = {task(QStringLiteral("t1")), task(QStringLiteral("t2"))};
        if (change == QLatin1String("usage"))
            service->usage = ProjectUsage{2.5, 40, false, false};
        if (change == QLatin1String("member")) {
            ProjectDetailResponse detail = detailOf(QStringLiteral("Ceramics webshop"));
            detail.members.first().note = QStringLiteral("Writes the product pages");
            service->detail = detail;
        }
        if (change == QLatin1String("brief"))
            service->detail = detailOf(QStringLiteral("Ceramics webshop"), QStringLiteral("Sell stoneware in Oslo."));
        QSignalSpy projectSpy(model.get(), &ProjectDetailModel::projectChanged);
        QSignalSpy memorySpy(model.get(), &ProjectDetailModel::memoryChanged);
        QSignalSpy workSpy(model.get(), &ProjectDetailModel::workChanged);
        QSignalSpy messagesSpy(model.get(), &ProjectDetailModel::messagesChanged);
        const int asked = clock->asked.size();
        clock->advance(20000ms);
        QCOMPARE(clock->asked.size(), asked + 1); // the refresh ran to its end
        QCOMPARE(projectSpy.size(), project);
        QCOMPARE(memorySpy.size(), memory);
        QCOMPARE(workSpy.size(), work);
        QCOMPARE(messagesSpy.size(), 0);
    }

    // A refreshed board is compared card by card: the same cards in the same places announce
    // only the places of the cards that differ, and keep the others as they were; a card
    // added, removed or moved announces the board whole; the same board announces nothing.
    void aRefreshAnnouncesTheCardsThatChanged_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("done");
        QTest::addColumn<int>("announced");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QList<qsizetype>>("rows");
        const QStringList three{"t1", "t2", "t3"};
        QTest::newRow("unchanged") << three << QStringList() << 0 << false << QList<qsizetype>();
        QTest::newRow("one changed") << three << QStringList{"t2"} << 1 << false << QList<qsizetype>{1};
        QTest::newRow("two changed") << three << QStringList{"t1", "t3"} << 1 << false << QList<qsizetype>{0, 2};
        QTest::newRow("one removed") << QStringList{"t1", "t3"} << QStringList() << 1 << true << QList<qsizetype>();
        QTest::newRow("one added") << QStringList{"t1", "t2", "t3", "t4"} << QStringList() << 1 << true
                                   << QList<qsizetype>();
        QTest::newRow("two swapped") << QStringList{"t2", "t1", "t3"} << QStringList() << 1 << true
                                     << QList<qsizetype>();
    }
    void aRefreshAnnouncesTheCardsThatChanged()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, done);
        QFETCH(int, announced);
        QFETCH(bool, whole);
        QFETCH(QList<qsizetype>, rows);
        // Each card's text a string of its own, as a decoded reply holds it.
        const auto card = [](const QString& id, const QString& status) {
            ProjectTask t = task(id, status);
            t.text = QString::fromLatin1("Photograph the glazes");
            return t;
        };
        const QString backlog = QStringLiteral("backlog");
        service->tasks = {card(QStringLiteral("t1"), backlog), card(QStringLiteral("t2"), backlog),
                          card(QStringLiteral("t3"), backlog)};
        open();
        const QList<ProjectTask> held = model->tasks();
        QList<ProjectTask> next;
        for (const QString& id : ids)
            next.append(card(id, done.contains(id) ? QStringLiteral("done") : backlog));
        service->tasks = next;
        QList<KeyedListChange> changes;
        connect(model.get(), &ProjectDetailModel::tasksChanged, this,
                [&changes](const KeyedListChange& change) { changes.append(change); });
        QSignalSpy workSpy(model.get(), &ProjectDetailModel::workChanged);
        clock->advance(20000ms);
        QCOMPARE(model->tasks(), next);
        QCOMPARE(changes.size(), announced);
        QCOMPARE(workSpy.size(), announced);
        if (announced == 0)
            return;
        QCOMPARE(changes.first().whole, whole);
        QCOMPARE(changes.first().rows, rows);
        // A card replaced in its place leaves every other card the record it was.
        if (!whole)
            for (qsizetype i = 0; i < held.size(); ++i)
                if (!rows.contains(i))
                    QVERIFY(model->tasks().at(i).text.isSharedWith(held.at(i).text));
    }

    // The tab badge, the attention card and the header's count judge a review deadline at the
    // screen's clock, not the system's: a deadline long past for the system but ahead of the
    // screen's clock still waits for the owner everywhere.
    void everyCountJudgesDeadlinesAtTheScreensClock_data()
    {
        QTest::addColumn<QString>("deadline");
        QTest::addColumn<qint64>("waiting");
        QTest::newRow("ahead of the screen's clock") << QStringLiteral("2025-03-14T12:30:00Z") << qint64(1);
        QTest::newRow("behind it") << QStringLiteral("2025-03-14T11:30:00Z") << qint64(0);
    }
    void everyCountJudgesDeadlinesAtTheScreensClock()
    {
        QFETCH(QString, deadline);
        QFETCH(qint64, waiting);
        ProjectGoal goal;
        goal.id = QStringLiteral("g1");
        goal.objective = QStringLiteral("Sell 40 mugs at the fair");
        goal.status = QStringLiteral("awaiting_review");
        goal.pendingReview = GoalPendingReviewRef{QStringLiteral("run_1"), std::nullopt, deadline, std::nullopt};
        service->goals.goals = {goal};
        ProjectDetailModel::Services environment;
        environment.reads = service->reads();
        environment.sleep = clock->sleep();
        environment.clock = [] { return QDateTime(QDate(2025, 3, 14), QTime(12, 0), QTimeZone::utc()); };
        model = std::make_unique<ProjectDetailModel>(slug, directory->directory(), directory->navigation(), std::move(environment));
        model->start();
        drainEvents();
        QCOMPARE(model->goals().size(), 1);
        QCOMPARE(model->badge(ProjectTab::Goals), waiting);
        QCOMPARE(qint64(model->attention().goalsToReview.size()), waiting);
        // The board's one card waits for an assignee besides.
        QCOMPARE(model->attention().unassignedBacklog, qint64(1));
        QCOMPARE(model->dashboardSummary().attentionCount, waiting + 1);
    }

    // Archiving from the screen: the archived record reaches the screen and the sidebar, the
    // unsent task text goes, and a task read that fails leaves the status applied with the
    // failure on the error line.
    void archivingKeepsWhatWasApplied()
    {
        ProjectDetailModel::Services environment;
        environment.reads = service->reads();
        environment.sleep = clock->sleep();
        QStringList sent;
        environment.changes.setStatus = [&sent](QString, QString status, CancellationToken) -> QCoro::Task<Project> {
            sent.append(status);
            Project archived = detailOf(QStringLiteral("Ceramics webshop")).project;
            archived.status = status;
            co_return archived;
        };
        model = std::make_unique<ProjectDetailModel>(slug, directory->directory(), directory->navigation(), std::move(environment));
        model->start();
        drainEvents();
        directory->directory().setProject(model->project().value());
        model->taskBoard().setDraft(QStringLiteral("Photograph the new glazes"));
        service->fail(QStringLiteral("tasks"), APIError::server(503, QStringLiteral("Tasks are resting")));
        runTask(model->settingsActions().toggleArchive());
        QCOMPARE(sent, QStringList{"archived"});
        QVERIFY(model->isArchived());
        QVERIFY(directory->directory().projects().first().isArchived());
        QVERIFY(model->taskBoard().draft().isEmpty());
        QCOMPARE(model->error(), QStringLiteral("Tasks are resting"));
        QVERIFY(!model->settingsActions().settingsBusy());
    }

    // Reading the goals again after a change: what the service answers replaces the goals and
    // their summary (an answer without a summary clears it); a read that fails is silent and
    // keeps what was shown. Either way the feed restarts from its newest page.
    void reloadingTheGoals_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("answers") << false;
        QTest::newRow("fails") << true;
    }
    void reloadingTheGoals()
    {
        QFETCH(bool, fails);
        service->goals = ProjectGoalsResponse::fromJson(QJsonObject{
            {"goals", QJsonArray{QJsonObject{{"id", "g1"}, {"objective", "Sell 40 mugs"}, {"status", "active"}}}},
            {"summary", QJsonObject{{"total", 1}}}});
        open();
        QCOMPARE(model->goals().size(), 1);
        QVERIFY(model->goalsSummary());

        service->goals = ProjectGoalsResponse::fromJson(QJsonObject{{"goals", QJsonArray{
            QJsonObject{{"id", "g1"}, {"objective", "Sell 40 mugs"}, {"status", "active"}}, QJsonObject{{"id", "g2"}, {"objective", "Open a stall"}, {"status", "active"}}}}});
        if (fails)
            service->fail(QStringLiteral("goals"), APIError::server(503, QStringLiteral("Goals are resting")));
        const qsizetype feedReads = service->callsOf(QStringLiteral("events")).size();
        runTask(model->reloadGoals());
        QCOMPARE(model->goals().size(), fails ? 1 : 2);
        QCOMPARE(model->goalsSummary().has_value(), fails);
        QVERIFY(model->error().isEmpty());
        QVERIFY(model->statusWarning().isEmpty());
        const QList<FakeProjectReads::Call> pages = service->callsOf(QStringLiteral("events"));
        QCOMPARE(pages.size(), feedReads + 1);
        QVERIFY(!pages.last().before);
        QCOMPARE(signOuts, 0);
    }

    // A reload started while another still waits supersedes it: the older one is dropped and
    // writes nothing, and only the newer one restarts the feed.
    void aNewerGoalsReloadWins()
    {
        open();
        service->goals = ProjectGoalsResponse::fromJson(QJsonObject{{"goals", QJsonArray{
            QJsonObject{{"id", "old"}, {"objective", "From the first reload"}, {"status", "active"}}}}});
        service->hold(QStringLiteral("goals"));
        const qsizetype feedReads = service->callsOf(QStringLiteral("events")).size();
        auto first = model->reloadGoals();
        drainEvents();
        service->goals = ProjectGoalsResponse::fromJson(QJsonObject{{"goals", QJsonArray{
            QJsonObject{{"id", "new"}, {"objective", "From the second reload"}, {"status", "active"}}}}});
        auto second = model->reloadGoals();
        drainEvents(); // the first ends as cancelled before anything is let go
        QCOMPARE(service->inFlight(QStringLiteral("goals")), 1);
        service->release(QStringLiteral("goals"));
        runTask(std::move(second));
        runTask(std::move(first));
        QCOMPARE(model->goals().size(), 1);
        QCOMPARE(model->goals().first().id, QStringLiteral("new"));
        QCOMPARE(service->callsOf(QStringLiteral("events")).size(), feedReads + 1);
    }

    // A refresh's goals read and a reload's overlap: whichever answers first, the goals of the
    // read that went out last are the ones that stay, and the older reply never replaces them.
    void theNewestGoalsReadWins_data()
    {
        QTest::addColumn<bool>("reloadAnswersFirst");
        QTest::newRow("the reload answers first") << true;
        QTest::newRow("the refresh answers first") << false;
    }
    void theNewestGoalsReadWins()
    {
        QFETCH(bool, reloadAnswersFirst);
        // Each goals read waits for its own answer.
        auto answers = std::make_shared<std::vector<std::shared_ptr<QPromise<ProjectGoalsResponse>>>>();
        ProjectDetailModel::Services environment;
        environment.reads = service->reads();
        environment.reads.goals = [answers](QString, CancellationToken) -> QCoro::Task<ProjectGoalsResponse> {
            auto answer = std::make_shared<QPromise<ProjectGoalsResponse>>();
            answer->start();
            answers->push_back(answer);
            return [](QFuture<ProjectGoalsResponse> future) -> QCoro::Task<ProjectGoalsResponse> {
                co_return co_await future;
            }(answer->future());
        };
        environment.sleep = clock->sleep();
        model = std::make_unique<ProjectDetailModel>(slug, directory->directory(), directory->navigation(),
                                                     std::move(environment));
        const auto answer = [answers](size_t read, const char* id) {
            answers->at(read)->addResult(ProjectGoalsResponse::fromJson(QJsonObject{
                {"goals", QJsonArray{QJsonObject{{"id", id}, {"objective", "Sell 40 mugs"}, {"status", "active"}}}}}));
            answers->at(read)->finish();
            drainEvents();
        };
        model->start();
        drainEvents();
        answer(0, "first");
        QCOMPARE(model->goals().first().id, QStringLiteral("first"));

        clock->advance(20000ms); // the refresh's goals read goes out
        drainEvents();
        auto reloading = model->reloadGoals(); // and then the reload's
        drainEvents();
        QCOMPARE(answers->size(), size_t(3));
        if (reloadAnswersFirst) {
            answer(2, "newer");
            answer(1, "older");
        } else {
            answer(1, "older");
            answer(2, "newer");
        }
        runTask(std::move(reloading));
        QCOMPARE(model->goals().size(), 1);
        QCOMPARE(model->goals().first().id, QStringLiteral("newer"));
        QVERIFY(model->hasLoaded(ProjectDetailModel::Part::goals));
    }

    // A refresh that brings a long list of goals equal to the one held keeps the one held (the
    // one that came is compared and let go off the main thread) and announces nothing; one that
    // differs in its last goal replaces it.
    void aLongUnchangedGoalsListStaysAsHeld_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unchanged") << false;
        QTest::newRow("its last goal changed") << true;
    }
    void aLongUnchangedGoalsListStaysAsHeld()
    {
        QFETCH(bool, changed);
        const auto goalsOf = [](const QString& lastStatus) {
            QJsonArray goals;
            for (qsizetype i = 0; i <= ProjectDetailModel::goalsComparedAtOnce; ++i)
                goals.append(QJsonObject{{"id", QStringLiteral("g%1").arg(i)}, {"objective", "Sell 40 mugs"},
                                         {"status", i == ProjectDetailModel::goalsComparedAtOnce ? lastStatus : "active"}});
            return ProjectGoalsResponse::fromJson(QJsonObject{{"goals", goals}});
        };
        service->goals = goalsOf(QStringLiteral("active"));
        open();
        const qsizetype count = ProjectDetailModel::goalsComparedAtOnce + 1;
        QCOMPARE(model->goals().size(), count);
        const ProjectGoal* held = model->goals().constData();

        service->goals = goalsOf(changed ? QStringLiteral("paused") : QStringLiteral("active"));
        QSignalSpy work(model.get(), &ProjectDetailModel::workChanged);
        clock->advance(20000ms);
        QTRY_COMPARE(service->callsOf(QStringLiteral("events")).size(), 2);
        drainEvents();
        QCOMPARE(model->goals().size(), count);
        QCOMPARE(model->goals().constData() == held, !changed);
        QCOMPARE(model->goals().last().status, changed ? QStringLiteral("paused") : QStringLiteral("active"));
        QCOMPARE(work.count(), changed ? 1 : 0);
    }

    // A refused session during a refresh takes the sign-in path.
    void aRefusedRefreshSignsOut()
    {
        open();
        service->fail(QStringLiteral("goals"), APIError::unauthorized());
        clock->advance(20000ms);
        QCOMPARE(signOuts, 1);
    }

    // ---- The end of the task -----------------------------------------------------------

    // A screen that goes while its task sleeps ends the loop: nothing is asked afterwards.
    void goingDuringTheSleepEndsTheLoop()
    {
        open();
        QCOMPARE(clock->sleeping(), 1);
        model.reset();
        drainEvents();
        QCOMPARE(clock->sleeping(), 0);
        const qsizetype asked = service->calls.size();
        clock->advance(60000ms);
        QCOMPARE(service->calls.size(), asked);
    }

    // A screen that goes during a refresh leaves the rest of it unread and touches nothing
    // of itself; the project record that had come still reaches the directory.
    void goingDuringARefresh()
    {
        open();
        directory->directory().setProject(model->project().value());
        service->detail = detailOf(QStringLiteral("Stoneware shop"));
        service->hold(QStringLiteral("goals"));
        clock->advance(20000ms);
        QCOMPARE(service->inFlight("goals"), 1);
        model.reset();
        drainEvents();
        QCOMPARE(service->inFlight(), 0);
        QCOMPARE(directory->directory().projects().first().label, QStringLiteral("Stoneware shop"));
        const qsizetype asked = service->calls.size();
        clock->advance(60000ms);
        QCOMPARE(service->calls.size(), asked);
    }

    // ---- A project that could not be read at first -------------------------------------

    // The first refresh that gets the project runs the rest of the first load, without the
    // spinner: the materials and memory arrive too, and the memory counts as loaded.
    void theFirstLoadRecovers()
    {
        service->fail(QStringLiteral("detail"), APIError::server(503, QStringLiteral("Moving to a new server.")));
        service->memory.blocks = QMap<QString, QString>{{QStringLiteral("shared_md"), QStringLiteral("Potters")}};
        service->files = {ProjectFile{}};
        open();
        QCOMPARE(model->screen(), Screen::Failed);
        QVERIFY(!model->memoryLoaded());
        QList<Screen> shown;
        connect(model.get(), &ProjectDetailModel::screenChanged, this, [&] { shown.append(model->screen()); });
        service->succeed(QStringLiteral("detail"));
        clock->advance(20000ms);
        QCOMPARE(model->screen(), Screen::Project);
        QVERIFY(!model->loading());
        QCOMPARE(service->readsCalled().mid(1),
                 (QStringList{"detail", "files", "memory", "tasks", "goals", "usage", "events"}));
        QVERIFY(model->memoryLoaded());
        QCOMPARE(model->files().size(), 1);
        QCOMPARE(model->overview().productAudience, QStringLiteral("Potters"));
        QCOMPARE(directory->directory().projectRosters().value(slug).size(), 1);
        // Refreshes from here on are refreshes again.
        clock->advance(20000ms);
        QCOMPARE(service->callsOf("files").size(), 1);
        QCOMPARE(service->callsOf("detail").size(), 3);
        QVERIFY(!shown.isEmpty());
        QVERIFY(!shown.contains(Screen::Loading)); // no spinner on the way
    }

    // A project still missing at a refresh keeps its screen, now with the latest reason.
    void aMissingProjectIsAskedForAgain()
    {
        service->fail(QStringLiteral("detail"), APIError::server(503, QStringLiteral("Moving to a new server.")));
        open();
        service->fail(QStringLiteral("detail"), APIError::server(404, QStringLiteral("Project not found")));
        clock->advance(20000ms);
        QCOMPARE(model->screen(), Screen::NotFound);
        QCOMPARE(service->readsCalled(), (QStringList{"detail", "detail"}));
    }

    // Retry starts over at once with the spinner, and the loop behind it is the only one.
    void retryStartsOver()
    {
        service->fail(QStringLiteral("detail"), APIError::transport(QStringLiteral("offline")));
        open();
        QCOMPARE(model->screen(), Screen::Failed);
        clock->advance(5000ms);
        service->succeed(QStringLiteral("detail"));
        service->hold(QStringLiteral("detail"));
        model->retry();
        QCOMPARE(model->screen(), Screen::Loading);
        model->retry(); // while it loads: nothing more
        drainEvents();
        QCOMPARE(service->callsOf("detail").size(), 2);
        QCOMPARE(clock->sleeping(), 0); // the old loop's sleep ended with it
        service->release(QStringLiteral("detail"));
        QCOMPARE(model->screen(), Screen::Project);
        clock->advance(20000ms);
        QCOMPARE(service->callsOf("detail").size(), 3);
        QCOMPARE(service->callsOf("detail").last().at, 25000);
        QCOMPARE(clock->sleeping(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProjectDetailModel)
#include "tst_ProjectDetailModel.moc"
