// The composer tool row's model: which tools each kind of chat gets, the goal badge,
// "orvn.openGoalTool" for this chat only, the stored focus mode, and the loop source; the
// worker builder it opens, whose notice reaches the launcher, and which, let go while it
// saves, ends the save and shows a failure there.

#include "App/Shell/ComposerWiring.h"
#include "App/Shell/TeamsWiring.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "TestSupport.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Composer/SoloLoopToolModel.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"
#include "HeldReply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using MoreEntry = ComposerToolRowModel::MoreEntry;
// Lets the list serve as the type of a test column. The macro has to stand at global scope,
// outside the unnamed namespace below, and before the first use of the type.
Q_DECLARE_METATYPE(QList<MoreEntry>)

namespace {

// The id also appears in the request paths, so a test that scripts /custom-agents/ada must build
// its employee with "ada". A type of std::nullopt stands for an agent without one, which is a case
// of its own in the table of menus.
ChatBackend employee(const QString& id, std::optional<QString> type, std::optional<bool> orchestrator = std::nullopt)
{
    Agent agent;
    agent.id = id;
    agent.name = QStringLiteral("Ada");
    agent.setAgentType(std::move(type));
    agent.setIsOrchestrator(orchestrator);
    return ChatBackend::agent(agent);
}

// The slug "growth" gives the chat the identifier "team:growth", the one a notification has to
// carry to reach this chat.
ChatBackend team()
{
    return ChatBackend::team(QStringLiteral("growth"), QStringLiteral("Growth"), std::nullopt);
}

} // namespace

// Each test gets a fresh server, hub and team menu from init() and builds its row with row(). The
// settings are the exception: they live in one scratch folder for the whole run and are not
// cleared between tests.
class tst_ComposerToolRowModel : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<TeamMenuViewModel> teamMenu;

    // The row does not own the menu, which has to outlive it. Rows built in the same test share
    // one hub, so a single post can reach several of them; that is how a test shows that the wrong
    // chat stays quiet.
    std::unique_ptr<ComposerToolRowModel> row(const ChatBackend& backend, TeamMenuViewModel* menu = nullptr)
    {
        return std::make_unique<ComposerToolRowModel>(backend, menu, composerToolServices(*f->client, hub.get()));
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_ComposerToolRowModel")); }
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        hub = std::make_unique<NotificationHub>();
        // Comes last, as it needs the client of the fixture and the hub.
        teamMenu = std::make_unique<TeamMenuViewModel>(
            QStringLiteral("growth"), QStringLiteral("Growth"),
            teamMenuServices(*f->client, hub.get()));
    }
    void cleanup()
    {
        // The menu is ended first, while the hub and the server it was built on still exist. The
        // reverse of init() is the order to keep here.
        endAndDrain(teamMenu);
        hub.reset();
        f.reset();
    }

    // A builder per opening (the open one while it is open); its successful save shows its
    // notice in the launcher, which then lists its workers again.
    void workerBuilderNotice()
    {
        // The four replies follow the path of the test: loading the worker, saving it, trying it
        // out, and the launcher's new listing after the notice.
        f->server.script("GET", "/api/v2/custom-agents/w1",
                         {200, R"({"name": "Digest", "trigger_type": "manual", "playbook": [{"type": "llm", "prompt": "p"}]})"});
        f->server.script("PATCH", "/api/v2/custom-agents/w1", {200, "{}"});
        f->server.script("POST", "/api/v2/custom-agents/w1/dry-run", {200, R"({"ok": true})"});
        f->server.script("GET", "/api/v2/custom-agents", {200, R"({"agents": []})"});
        auto tools = row(employee(QStringLiteral("ada"), QStringLiteral("employee")));
        WorkerBuilderModel& builder = tools->openWorkerBuilder(QStringLiteral("w1"));
        // The open builder is handed back although this call names no worker, so a second opening
        // cannot throw away the edit under way.
        QCOMPARE(&tools->openWorkerBuilder(std::nullopt), &builder);
        runTask(builder.loadForEdit());
        runTask(builder.commit());
        // The worker's name stands between U+2068 and U+2069, the marks that isolate its writing
        // direction from the sentence around it.
        QCOMPARE(tools->launcher().notice(), std::optional<QString>(QStringLiteral("\u2068Digest\u2069 is ready to run.")));
        QVERIFY(!tools->launcher().noticeIsError());
        // The launcher asks for its list on its own after the notice, so the test has to wait for
        // the request.
        QTRY_VERIFY(!f->server.requests("GET", "/api/v2/custom-agents").empty());
        // A QPointer turns null once its object is destroyed, which lets the test see the end of a
        // builder it does not own.
        QPointer<WorkerBuilderModel> watched(&builder);
        tools->closeWorkerBuilder();
        // The row lets go of the builder at once, while the object itself may live a little
        // longer; hence the wait on the next line.
        QVERIFY(!tools->workerBuilder());
        QTRY_VERIFY(!watched);
        QVERIFY(&tools->openWorkerBuilder(std::nullopt) != nullptr);
        // The new builder is blank: it edits no worker and has kept nothing of w1.
        QVERIFY(!tools->workerBuilder()->editingId());
    }

    // Let go while its save waits for the service (the sheet's chat went), the builder
    // finishes the save, shows its refusal in the launcher, then goes.
    void workerBuilderLetGoWhileSaving()
    {
        f->server.script("GET", "/api/v2/custom-agents/w1",
                         {200, R"({"name": "Digest", "trigger_type": "manual", "playbook": [{"type": "llm", "prompt": "p"}]})"});
        HeldReply held;
        // The handler keeps a copy of held, and the release() further down is called on the test's
        // own. The test relies on both copies standing for the same gate.
        f->server.handle("PATCH", "/api/v2/custom-agents/w1", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 500;
            res.set_content(R"({"error": "The service is busy."})", "application/json");
        });
        auto tools = row(employee(QStringLiteral("ada"), QStringLiteral("employee")));
        WorkerBuilderModel& builder = tools->openWorkerBuilder(QStringLiteral("w1"));
        runTask(builder.loadForEdit());
        QPointer<WorkerBuilderModel> watched(&builder);
        // Started but not waited for: runTask() would not come back while the reply is held. The
        // task is kept so that its end can be checked later.
        auto saving = builder.commit();
        // Closing before the request has reached the server would not test a save under way, so
        // the test waits for it here.
        QTRY_COMPARE(f->server.requests("PATCH", "/api/v2/custom-agents/w1").size(), size_t(1));
        tools->closeWorkerBuilder();
        // Handles what closing may have put off, so a builder that was due to be deleted too early
        // would be gone by the next check.
        drainEvents();
        QVERIFY(watched); // still saving
        // From here on the builder reference is not used again, since the builder may go as soon
        // as the save ends; watched takes its place.
        held.release();
        QTRY_VERIFY(saving.isReady());
        // The service's own words come first, followed by what became of the workflow. They show
        // in the launcher because the builder's sheet is no longer there.
        QCOMPARE(tools->launcher().notice(),
                 std::optional<QString>(QStringLiteral("The service is busy. The saved workflow remains private.")));
        QVERIFY(tools->launcher().noticeIsError());
        QTRY_VERIFY(!watched);
    }

    // A run from the launcher names the chat's employee as the one to deliver its results,
    // and a conversation only when the chat has one: never the chat's own identifier.
    void launcherRunNamesTheDeliveringEmployee_data()
    {
        QTest::addColumn<ChatBackend>("backend");
        QTest::addColumn<QJsonObject>("named");
        // The chat has no messages and so no conversation. As the whole body is compared, a
        // conversation key holding "ada" would fail the row.
        QTest::newRow("an employee chat without messages")
            << employee(QStringLiteral("ada"), QStringLiteral("employee"))
            << QJsonObject{{QStringLiteral("delivery_agent_id"), QStringLiteral("ada")}};
        // With no roster there is nobody to name, so both keys must be missing rather than empty
        // or filled with the team's identifier.
        QTest::newRow("a team chat without a roster") << team() << QJsonObject();
    }
    void launcherRunNamesTheDeliveringEmployee()
    {
        QFETCH(ChatBackend, backend);
        QFETCH(QJsonObject, named);
        auto model = row(backend);
        f->server.script("POST", "/api/v2/custom-agents/w1/run", {202, "{}"});
        runTask(model->launcher().run(
            WorkerLauncherRow{QStringLiteral("w1"), QStringLiteral("Digest"), QString(), QStringLiteral("D")}));
        const auto sent = f->server.requests("POST", "/api/v2/custom-agents/w1/run");
        QCOMPARE(sent.size(), size_t(1));
        QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(sent.front().body)).object();
        // These two are taken out because this test is not about them. What is left is compared as
        // a whole, so an unexpected key is noticed too.
        body.remove(QStringLiteral("from_chat"));
        body.remove(QStringLiteral("input"));
        QCOMPARE(body, named);
        // The model is ended while the server is still there, since cleanup() takes the fixture
        // away.
        endAndDrain(model);
    }

    void entriesPerChatKind_data()
    {
        QTest::addColumn<ChatBackend>("backend");
        QTest::addColumn<bool>("withTeamMenu");
        QTest::addColumn<QList<MoreEntry>>("entries");
        QTest::addColumn<bool>("soloLoop");
        QTest::newRow("an ordinary employee: loop mode only")
            << employee(QStringLiteral("ada"), QStringLiteral("employee")) << false << QList<MoreEntry>{MoreEntry::Loop}
            << true;
        QTest::newRow("a worker: no menu") << employee(QStringLiteral("w1"), QStringLiteral("worker")) << false
                                           << QList<MoreEntry>{} << false;
        // A missing type is not read as "employee": the agent gets neither the menu nor a loop of
        // its own.
        QTest::newRow("an employee without a type: no menu") << employee(QStringLiteral("e1"), std::nullopt) << false
                                                             << QList<MoreEntry>{} << false;
        // The flag outweighs the type: this agent is an "employee" like the first row's and still
        // loses both the menu and the loop.
        QTest::newRow("an orchestrator: no menu")
            << employee(QStringLiteral("o1"), QStringLiteral("employee"), true) << false << QList<MoreEntry>{} << false;
        // Lists are compared in order, so this is also the order in which the entries must be
        // given. The loop entry is there without a solo loop model, which is kept for employees.
        QTest::newRow("a team: all four")
            << team() << true
            << QList<MoreEntry>{MoreEntry::Loop, MoreEntry::Coordination, MoreEntry::Budget, MoreEntry::FocusMode}
            << false;
    }
    void entriesPerChatKind()
    {
        QFETCH(ChatBackend, backend);
        QFETCH(bool, withTeamMenu);
        QFETCH(QList<MoreEntry>, entries);
        QFETCH(bool, soloLoop);
        auto model = row(backend, withTeamMenu ? teamMenu.get() : nullptr);
        QCOMPARE(model->moreEntries(), entries);
        // The button for more tools follows from the entries: an empty list hides it.
        QCOMPARE(model->showsMoreTools(), !entries.isEmpty());
        QCOMPARE(model->soloLoop() != nullptr, soloLoop);
    }

    // Only the chat the notification names reacts: it starts a set-up with the prefill
    // and asks for the sheet; without a prefill the draft it had stays.
    void openGoalToolForThisChatOnly()
    {
        auto model = row(employee(QStringLiteral("ada"), QStringLiteral("employee")));
        // Listens on the same hub as the row above, so each post below is offered to both.
        auto other = row(team());
        QSignalSpy sheet(model.get(), &ComposerToolRowModel::composeRequested);
        QSignalSpy otherSheet(other.get(), &ComposerToolRowModel::composeRequested);
        // An invalid QVariant leaves the object key out of the payload, which is how the case of a
        // notification without an object is made.
        const auto post = [&](const QVariant& object, const QVariantMap& extra) {
            QVariantMap payload = extra;
            if (object.isValid())
                payload.insert(NotificationNames::objectKey, object);
            hub->post(NotificationNames::orvnOpenGoalTool, payload);
        };
        const QVariantMap prefill{{NotificationNames::prefillKey, QStringLiteral("Grow the newsletter")}};
        // Three posts that nobody may take: a strange identifier, a number, and no object at all.
        // The goal tool must still show its list afterwards.
        post(QStringLiteral("someone-else"), prefill);
        post(QVariant(42), prefill);
        post(QVariant(), prefill);
        QCOMPARE(sheet.size(), 0);
        QCOMPARE(model->goal().mode(), ChatGoalToolModel::Mode::List);

        post(QStringLiteral("ada"), prefill);
        QCOMPARE(sheet.size(), 1);
        QCOMPARE(otherSheet.size(), 0);
        QCOMPARE(model->goal().mode(), ChatGoalToolModel::Mode::Create);
        QCOMPARE(model->goal().objectiveDraft(), QStringLiteral("Grow the newsletter"));

        // The prefill 7 is not text and counts as none. The sheet is asked for a second time, yet
        // the draft from the first post stays instead of turning empty or into "7".
        post(QStringLiteral("ada"), {{NotificationNames::prefillKey, 7}});
        QCOMPARE(sheet.size(), 2);
        QCOMPARE(model->goal().objectiveDraft(), QStringLiteral("Grow the newsletter"));

        post(QStringLiteral("team:growth"), {});
        QCOMPARE(otherSheet.size(), 1);
    }

    // From the list the compose action starts a set-up; one under way is left as it is.
    void composeKeepsASetUpUnderWay()
    {
        auto model = row(team(), teamMenu.get());
        QSignalSpy sheet(model.get(), &ComposerToolRowModel::composeRequested);
        model->compose();
        QCOMPARE(model->goal().mode(), ChatGoalToolModel::Mode::Create);
        model->goal().setObjectiveDraft(QStringLiteral("Half typed"));
        // The set-up is already under way, so this call leaves the typed text alone. It still asks
        // for the sheet, which makes two requests in all.
        model->compose();
        QCOMPARE(model->goal().objectiveDraft(), QStringLiteral("Half typed"));
        QCOMPARE(sheet.size(), 2);
    }

    // The switch is stored at once and read back by the next chat (and the next launch).
    void focusModeIsStored()
    {
        auto first = row(team(), teamMenu.get());
        // The stored value is read and not assumed, so the test works from either setting.
        const bool was = first->teamFocusMode();
        first->setTeamFocusMode(!was);
        // Built while the first row is still alive, so the value must have been stored by the
        // setter and not when the first row was destroyed.
        auto second = row(team(), teamMenu.get());
        QCOMPARE(second->teamFocusMode(), !was);
        // Puts the setting back, because init() does not clear the settings and a later test would
        // otherwise find it switched.
        second->setTeamFocusMode(was);
    }

    // Without a list the badge is absent, also for zero goals; three goals show 3.
    void goalBadge()
    {
        auto model = row(employee(QStringLiteral("ada"), QStringLiteral("employee")));
        QCOMPARE(model->goalBadge(), std::nullopt);
        f->server.script("GET", "/api/v2/custom-agents/ada/goals", {200, "{\"goals\": []}"});
        runTask(model->goal().refresh());
        // Proves that the empty list did arrive. Otherwise the missing badge below could not be
        // told from the one before loading.
        QVERIFY(model->goal().isLoaded());
        QCOMPARE(model->goalBadge(), std::nullopt);
        // Four goals, of which d is completed and does not count: 4 - 1 gives the badge 3. The
        // goals without a status count as open.
        f->server.script("GET", "/api/v2/custom-agents/ada/goals",
                         {200, "{\"goals\": [{\"id\": \"a\"}, {\"id\": \"b\"}, {\"id\": \"c\"}, "
                               "{\"id\": \"d\", \"status\": \"completed\"}]}"});
        runTask(model->goal().refresh());
        QCOMPARE(model->goalBadge(), std::optional<qsizetype>(3));
    }

    // The employee's own loop model feeds the loop panel, and its save runs to its end
    // even when nobody waits for it.
    void employeeLoopWinsAndSavesOnItsOwn()
    {
        f->server.script("GET", "/api/v2/custom-agents/ada",
                         {200, "{\"capabilities\": {\"loop_mode\": true, \"loop_max_iterations\": 5}}"});
        f->server.script("PATCH", "/api/v2/custom-agents/ada", {200, "{}"});
        // The row is given a team menu as well, so two sources for the loop are at hand and the
        // employee's has to be chosen.
        auto model = row(employee(QStringLiteral("ada"), QStringLiteral("employee")), teamMenu.get());
        QSignalSpy changed(model.get(), &ComposerToolRowModel::loopChanged);
        model->loadLoop();
        QTRY_VERIFY(model->loopState().loaded);
        QCOMPARE(model->loopState().config.iterations, 5);
        // A copy: changing it leaves the model's state alone until saveLoop() is called.
        LoopToolConfig next = model->loopState().config;
        next.iterations = 7;
        model->saveLoop(next);
        // saveLoop() returns before the reply is there, with the state already marked busy, so the
        // panel can show the save at once.
        QVERIFY(model->loopState().busy);
        QTRY_VERIFY(!model->loopState().busy);
        QCOMPARE(model->loopState().notice, std::optional<QString>(QStringLiteral("Loop settings saved \u2713")));
        // No request to the team confirms that the menu handed in above was left out of the save.
        QCOMPARE(f->server.requests("PATCH", "/api/v2/teams/growth").size(), size_t(0));
        // A lower bound on purpose: loading and saving pass through several states that the panel
        // must hear of, and an additional signal does no harm.
        QVERIFY(changed.size() >= 4);
    }
};

// Runs on a QCoreApplication, which is enough for models without windows. A test added here that
// needs the GUI would need another main macro.
QTEST_GUILESS_MAIN(tst_ComposerToolRowModel)
#include "tst_ComposerToolRowModel.moc"
