#include "App/Shell/WorkersWiring.h"
#include "App/Shell/TeamsWiring.h"
#include "Services/Agents/AgentService.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Teams/TeamService.h"
#include "StandInFixture.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"

#include <QSettings>
#include <QTemporaryDir>
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QString seedFile()
{
    return repositoryFile(QStringLiteral("localservice/seed.json"));
}

// Seeded ids the tests depend on: Nora is a member of the growth team, Ada works outside it, the
// worker has a workflow to run, and the lead heads the growth team.
const QString nora = QStringLiteral("c41e8b27-6a9d-4f30-b5e2-8d17f3a90c64");
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString worker = QStringLiteral("6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52");
const QString lead = QStringLiteral("7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11");

// Names of one team's members as the loaded directory has them, sorted so that the tests don't
// depend on the order of the reply. An unknown team and an empty one both give an empty list.
QStringList teamMemberNames(const AgentListViewModel& vm, const QString& slug)
{
    QStringList names;
    for (const SidebarItem& item : vm.directory().allTeamItems())
        if (item.team()->slug == slug)
            for (const Agent& a : item.team()->members)
                names.append(a.name);
    names.sort();
    return names;
}

} // namespace

// The stand-in's team membership and worker run routes, driven as the sidebar drives them.
class TestStandInSidebarRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Handed by address to the view models' services, so it has to outlive every model made in a
    // test.
    NotificationHub hub;
    QTemporaryDir settingsDir;

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before the first init(), so that settings go to a temporary folder by the
        // time any view model exists.
        useScratchSettings(settingsDir.path(), QStringLiteral("tst_StandInSidebarRoutes"));
    }
    void init()
    {
        f = std::make_unique<StandInFixture>(seedFile().toStdString());
        // All tests start with a session; the one that needs none makes a client of its own.
        f->signIn();
    }
    void cleanup()
    {
        // Queued events are handled while the client and server still exist. Resetting first could
        // leave them to run against objects already destroyed.
        drainEvents();
        f.reset();
    }

    void routesNeedASession()
    {
        QTemporaryDir cookies;
        auto anonymous = std::make_unique<APIClient>(f->baseURL(), cookies.filePath(QStringLiteral("none")));
        const TeamService teams(*anonymous);
        QCOMPARE(apiErrorOf(teams.addMember(QStringLiteral("growth"), QStringLiteral("x")))->kind(),
                 APIError::Kind::Unauthorized);
        QCOMPARE(apiErrorOf(anonymous->getRaw(QStringLiteral("api/v2/workflow-runs")))->kind(),
                 APIError::Kind::Unauthorized);
    }

    void aGeneratedTeammateJoinsTheTeam()
    {
        const TeamService teams(*f->client);
        const AddMemberResponse reply =
            runTask(teams.addMember(QStringLiteral("growth"), QStringLiteral("Lead writer for the blog")));
        QVERIFY(reply.ok);
        // The name is made from the brief and the team: "Lead writer for the blog" in "growth"
        // becomes "lead-writer-growth".
        QCOMPARE(reply.member.name, std::optional(QStringLiteral("lead-writer-growth")));
        // The reply alone would not show that the teammate was stored, so the team is also read
        // the way the sidebar reads it.
        AgentListViewModel vm{DirectoryWiring::sidebarServices(*f->client, &hub)};
        runTask(vm.directory().load());
        QCOMPARE(teamMemberNames(vm, QStringLiteral("growth")),
                 (QStringList{"lead-writer-growth", "leo-growth", "nora-growth"}));
        // The same brief again gets a name of its own.
        const AddMemberResponse again =
            runTask(teams.addMember(QStringLiteral("growth"), QStringLiteral("Lead writer for the blog")));
        // The number goes before the team's name, so the name still ends in "-growth".
        QCOMPARE(again.member.name, std::optional(QStringLiteral("lead-writer-2-growth")));
    }

    void addMemberRefusals_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("brief");
        QTest::addColumn<int>("status");
        // The brief is fine and only the team is unknown; the next row has it the other way round,
        // so each status has one cause.
        QTest::newRow("no such team") << "sales" << "A writer" << 404;
        QTest::newRow("a blank brief") << "growth" << "  " << 400;
    }
    void addMemberRefusals()
    {
        QFETCH(QString, slug);
        QFETCH(QString, brief);
        QFETCH(int, status);
        const TeamService teams(*f->client);
        const auto error = apiErrorOf(teams.addMember(slug, brief));
        QVERIFY2(error, "expected a failure");
        QCOMPARE(error->status(), status);
    }

    void renamingAndRemovingMembers()
    {
        AgentListViewModel vm{DirectoryWiring::sidebarServices(*f->client, &hub)};
        TeamMenuViewModel team(QStringLiteral("growth"), QStringLiteral("growth"),
                               teamMenuServices(*f->client, &hub));
        runTask(team.renameMember(nora, QStringLiteral("Market Research")));
        // The notice gives the short handle, while the stored name checked below carries the
        // team's ending as well: "market-research" against "market-research-growth".
        QCOMPARE(team.notice(), std::optional(QStringLiteral("Renamed to @market-research")));
        // The two view models are separate, so the directory is loaded again before its names are
        // compared.
        runTask(vm.directory().load());
        QCOMPARE(teamMemberNames(vm, QStringLiteral("growth")), (QStringList{"leo-growth", "market-research-growth"}));

        runTask(team.memberAction(nora, QStringLiteral("remove")));
        QCOMPARE(team.notice(), std::optional(QStringLiteral("Member removed")));
        runTask(vm.directory().load());
        QCOMPARE(teamMemberNames(vm, QStringLiteral("growth")), QStringList{"leo-growth"});

        // Not in the team (any more), the lead, an unknown action.
        runTask(team.memberAction(nora, QStringLiteral("remove")));
        QCOMPARE(team.error(), std::optional(QStringLiteral("Member not found")));
        runTask(team.memberAction(lead, QStringLiteral("remove")));
        QCOMPARE(team.error(), std::optional(QStringLiteral("The team lead can't leave the team.")));
        runTask(team.memberAction(QStringLiteral("5a90f1d3-2b7c-4e86-a0d4-61c3e9b2f870"), QStringLiteral("promote")));
        QCOMPARE(team.error(), std::optional(QStringLiteral("Unknown action.")));
    }

    void workerRuns()
    {
        WorkerRunViewModel model(worker, workerRunServices(*f->client, &hub));
        runTask(model.run());
        QVERIFY(!model.error());
        QVERIFY(model.isRunning());
        // The model must know its run as soon as the start is answered, without waiting for a
        // poll.
        QVERIFY(model.activeRunId());
        // From here on the test reads the chat itself, and the model should send no requests of
        // its own meanwhile.
        model.stopPolling();
        // The run reports into the worker's chat a moment later; its turn's spend ends the
        // turn the chat waits on.
        const auto chatNow = [this] {
            // Reads the chat afresh on each call. A reply without a list of messages gives an
            // empty array, which the wait below simply tries again.
            return QJsonDocument::fromJson(runTask(plainRequest(*f->client, QStringLiteral("GET"),
                                                                QStringLiteral("api/v2/custom-agents/") + worker
                                                                    + QStringLiteral("/chat"))))
                .object()
                .value(QStringLiteral("messages"))
                .toArray();
        };
        QJsonArray chat;
        // The condition is evaluated again until it holds or the time runs out, and each try
        // assigns a fresh chat. The size is checked first because the report is looked for in the
        // last place but one. Once it holds, the chat keeps that last reading for the checks
        // below.
        QTRY_VERIFY((chat = chatNow()).size() >= 3
                    && chat.at(chat.size() - 2)[QStringLiteral("content")]
                           == QStringLiteral("Run finished: every step of the workflow completed."));
        QCOMPARE(chat.at(chat.size() - 2).toObject().value(QStringLiteral("content")).toString(),
                 QStringLiteral("Run finished: every step of the workflow completed."));
        // The spend comes after the report and closes the turn, so it has to be the last message.
        QCOMPARE(chat.last().toObject().value(QStringLiteral("metadata")).toObject().value(QStringLiteral("kind")).toString(),
                 QStringLiteral("turn_spend"));

        // Only workers run. (Not Ada: her seeded runs list one still pending, which the start's
        // own poll may read after the refusal, and then rightly shows her running.)
        WorkerRunViewModel employee(lead, workerRunServices(*f->client, &hub));
        runTask(employee.run());
        QCOMPARE(employee.error(), std::optional(QStringLiteral("Only workers have a workflow to run.")));
        // A refused start must not leave the model showing a run.
        QVERIFY(!employee.isRunning());
    }

    // A run reports where its start names: the delivery employee's team chat when it works
    // in a team (the employee speaking), its own chat otherwise, the worker's own chat
    // without one; the other chats hear nothing of it.
    void runsDeliverWhereTheyAreAsked_data()
    {
        QTest::addColumn<QString>("delivery"); // "": none named
        QTest::addColumn<QString>("chatPath"); // where the report lands
        QTest::addColumn<QString>("speaker");  // its "agent_id"
        const QString agents = QStringLiteral("api/v2/custom-agents/");
        QTest::newRow("no delivery employee") << "" << agents + worker + "/chat" << worker;
        QTest::newRow("an employee") << ada << agents + ada + "/chat" << ada;
        // Nora works in a team, so the report goes to the team's chat and not to her own, with her
        // as the speaker.
        QTest::newRow("a team's member") << nora << "api/v2/orchestrator-chat/growth" << nora;
    }
    void runsDeliverWhereTheyAreAsked()
    {
        QFETCH(QString, delivery);
        QFETCH(QString, chatPath);
        QFETCH(QString, speaker);
        const QString agents = QStringLiteral("api/v2/custom-agents/");
        // The chats of all three rows; every row looks at each of them, to see the report land in
        // one and stay out of the others.
        const QStringList chats{agents + worker + "/chat", agents + ada + "/chat", "api/v2/orchestrator-chat/growth"};
        // Finds reports by how they begin, so the seeded messages and the spend that follows a run
        // are passed over.
        const auto reports = [this](const QString& path) {
            const QJsonArray messages =
                QJsonDocument::fromJson(runTask(plainRequest(*f->client, QStringLiteral("GET"), path)))
                    .object()
                    .value(QStringLiteral("messages"))
                    .toArray();
            QList<QJsonObject> found;
            for (const QJsonValue& m : messages)
                if (m[QStringLiteral("content")].toString().startsWith(QLatin1String("Run finished")))
                    found.append(m.toObject());
            return found;
        };
        JSONObject body;
        body.insert(QStringLiteral("from_chat"), true);
        // With no employee named the member is left out altogether, not sent as an empty text.
        if (!delivery.isEmpty())
            body.insert(QStringLiteral("delivery_agent_id"), delivery);
        runTask(AgentService(*f->client).startRun(worker, body));
        // The wait must come before the loop: until the report has landed, the other chats would
        // be empty of it whether or not it was going there.
        QTRY_COMPARE(reports(chatPath).size(), 1); // a moment after the start
        for (const QString& path : chats) {
            const QList<QJsonObject> found = reports(path);
            // Exactly one in the right chat, so a report delivered twice fails as well.
            QCOMPARE(found.size(), path == chatPath ? 1 : 0);
            if (path == chatPath)
                QCOMPARE(found.first().value(QStringLiteral("agent_id")).toString(), speaker);
        }
    }

    void aDeliveryEmployeeOfAnotherAccountIsRefused()
    {
        const auto listed = [this] {
            return QJsonDocument::fromJson(runTask(f->client->getRaw(QStringLiteral("api/v2/workflow-runs"))))
                .object()
                .value(QStringLiteral("runs"))
                .toArray();
        };
        // Taken before the refused start, as the seed already lists runs of its own.
        const QJsonArray before = listed();
        JSONObject body;
        body.insert(QStringLiteral("delivery_agent_id"), QStringLiteral("no-such-employee"));
        const auto error = apiErrorOf(AgentService(*f->client).startRun(worker, body));
        QVERIFY2(error, "expected a failure");
        QCOMPARE(error->status(), 404);
        QCOMPARE(error->message(), std::optional(QStringLiteral("Delivery agent not found")));
        // The whole lists are compared and not just their lengths, so the refusal may neither add
        // a run nor alter a listed one.
        QCOMPARE(listed(), before);
    }
};

// View models and network requests need only an event loop, so no display is required.
QTEST_GUILESS_MAIN(TestStandInSidebarRoutes)
#include "tst_StandInSidebarRoutes.moc"
