// The worker launcher of an employee's chat on the seeded stand-in service: the runnable
// workers are listed (not the draft without a pipeline), its run reaches the chat as an expected background run (from
// a team chat too, whose member delivers it there), and a marketplace workflow is paged
// to, added as a worker and deleted again.

#include "App/Shell/ChatWiring.h"
#include "App/Shell/ComposerWiring.h"
#include "IdsOf.h"
#include "Models/Chat/ChatHistoryCache.h"
#include "Services/Foundation/NotificationHub.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QString employeeId = QStringLiteral("7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11");
const QString workerId = QStringLiteral("6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52");
// The account's runnable workers, in the directory's order: invoice-digest, "Stand-up notes"
// and the installed copy of "Meeting prep".
const QStringList runnable{workerId, QStringLiteral("5b1e7c3a-9d24-4f68-a0b5-c2e8d4f1a796"),
                           QStringLiteral("c9d3a1e5-7b42-4e08-8f6d-1a5b9c3e7d20")};

} // namespace

class tst_WorkerLauncherEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;
    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<ChatHistoryCache> cache;
    std::unique_ptr<ChatViewModel> chat;
    std::unique_ptr<ComposerToolRowModel> tools;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_WorkerLauncherEndToEnd")); }
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        hub = std::make_unique<NotificationHub>();
        cache = std::make_unique<ChatHistoryCache>();
        Agent agent;
        agent.id = employeeId;
        agent.name = QStringLiteral("Mira");
        agent.setAgentType(QStringLiteral("employee"));
        ChatViewModel::Services env = chatServices(*f->client.get());
        env.cache = cache.get();
        env.hub = hub.get();
        chat = std::make_unique<ChatViewModel>(ChatBackend::agent(agent), std::nullopt, env);
        tools = std::make_unique<ComposerToolRowModel>(chat->backend(), nullptr, composerToolServices(*f->client, hub.get()));
        tools->setChat(chat.get());
    }
    void cleanup()
    {
        endAndDrain(tools);
        endAndDrain(chat);
        cache.reset();
        hub.reset();
        f.reset();
    }

    void aRunMakesTheChatExpectItsResults()
    {
        WorkerLauncherModel& launcher = tools->launcher();
        runTask(launcher.refresh());
        QCOMPARE(idsOf(launcher.rows()), runnable);
        QCOMPARE(launcher.rows().first().meta, QStringLiteral("Worker \u00b7 3 steps \u00b7 Scheduled"));
        QVERIFY(!chat->isAwaitingBackgroundRun());

        runTask(launcher.run(launcher.rows().first()));
        QCOMPARE(launcher.notice(),
                 std::optional<QString>(QStringLiteral("invoice-digest started \u2014 results will land in this chat.")));
        QCOMPARE(launcher.launchStatus()->phase, WorkflowLaunchPhase::accepted());
        QVERIFY(chat->isAwaitingBackgroundRun());
        const auto sent = f->server.requests("POST", "/api/v2/custom-agents/" + workerId.toStdString() + "/run");
        QCOMPARE(sent.size(), size_t(1));
        QVERIFY(sent.front().body.find("\"delivery_agent_id\":\"" + employeeId.toStdString() + "\"") != std::string::npos);
        QVERIFY(sent.front().body.find("conversation_id") == std::string::npos); // the chat holds no message yet
    }

    // From a team chat the run is delivered by a member of the team: its report lands in
    // the team chat, which then stops waiting.
    void aRunFromATeamChatReportsThere()
    {
        ChatViewModel::Services env = chatServices(*f->client.get());
        env.cache = cache.get();
        env.hub = hub.get();
        auto teamChat = std::make_unique<ChatViewModel>(
            ChatBackend::team(QStringLiteral("growth"), QStringLiteral("Growth"), std::nullopt), std::nullopt, env);
        auto teamTools = std::make_unique<ComposerToolRowModel>(teamChat->backend(), nullptr, composerToolServices(*f->client, hub.get()));
        teamTools->setChat(teamChat.get());
        runTask(teamChat->start());
        QTRY_VERIFY(teamChat->history().isInStep());
        QVERIFY(!teamChat->rosterAgentIDs().isEmpty());
        const qsizetype before = teamChat->messages().size();

        WorkerLauncherModel& launcher = teamTools->launcher();
        runTask(launcher.refresh());
        QCOMPARE(idsOf(launcher.rows()), runnable);
        runTask(launcher.run(launcher.rows().first()));
        QCOMPARE(launcher.launchStatus()->phase, WorkflowLaunchPhase::accepted());
        // The report comes by the stream, and the wait ends either with it or a moment before
        // it, once the service lists the run ended: the two race, so each is awaited.
        QTRY_VERIFY(std::any_of(teamChat->messages().cbegin(), teamChat->messages().cend(), [](const ChatMessage& m) {
            return m.content == QLatin1String("Run finished: every step of the workflow completed.");
        }));
        QVERIFY(teamChat->messages().size() > before);
        QTRY_VERIFY(!teamChat->isAwaitingBackgroundRun());
        QVERIFY(!teamChat->isThinking());
        endAndDrain(teamTools);
        endAndDrain(teamChat);
    }

    void marketplaceWorkflowAddedAndDeleted()
    {
        WorkerLauncherModel& launcher = tools->launcher();
        runTask(launcher.refresh());
        runTask(launcher.selectMode(WorkerLauncherMode::Marketplace));
        QCOMPARE(launcher.marketplaceRows().size(), 3);
        QVERIFY(launcher.marketplaceCursor());
        QVERIFY(launcher.marketplaceRows().at(2).owned);
        runTask(launcher.refreshMarketplace(false));
        QCOMPARE(launcher.marketplaceRows().size(), 5);
        QVERIFY(!launcher.marketplaceCursor());

        const WorkflowMarketplaceItem digest = launcher.marketplaceRows().first();
        runTask(launcher.install(digest));
        QCOMPARE(launcher.mode(), WorkerLauncherMode::Mine);
        QCOMPARE(launcher.notice(),
                 std::optional<QString>(QStringLiteral("Weekly lead digest was added as your private copy.")));
        const std::optional<QString> copy = launcher.marketplaceRows().first().installedAgentId;
        QVERIFY(copy);
        QCOMPARE(idsOf(launcher.rows()), runnable + QStringList{*copy});

        runTask(launcher.remove(launcher.rows().last()));
        QCOMPARE(launcher.notice(), std::optional<QString>(QStringLiteral("Weekly lead digest was deleted.")));
        runTask(launcher.refresh());
        QCOMPARE(idsOf(launcher.rows()), runnable);
    }
};

QTEST_GUILESS_MAIN(tst_WorkerLauncherEndToEnd)
#include "tst_WorkerLauncherEndToEnd.moc"
