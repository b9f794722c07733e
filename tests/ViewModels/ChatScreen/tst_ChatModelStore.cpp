// The session's chat models: a chat opened again gets its model back as it was left,
// a send in flight completes in its own chat, and the bound lets go only of models that
// are neither on screen nor busy.

#include "App/Shell/ComposerWiring.h"
#include "App/Shell/ChatWiring.h"
#include "ChatViewModelTestSupport.h"

#include "HeldReply.h"
#include "Services/Foundation/NotificationHub.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Goals/GoalRevenueModel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ChatTest;

class tst_ChatModelStore : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::unique_ptr<ChatModelStore> store;

    ChatViewModel::Services environment() const
    {
        ChatViewModel::Services env = chatServices(*bench.f->client.get());
        env.cache = bench.cache.get();
        env.sleep = bench.time.sleep();
        env.now = bench.time.clock();
        return env;
    }

private Q_SLOTS:
    void init()
    {
        bench.setUp();
        store = std::make_unique<ChatModelStore>(ChatModelStore::Services{environment(), chatScreenServices(*bench.f->client)});
    }
    void cleanup()
    {
        store.reset();
        drainEvents();
        bench.tearDown();
    }

    // The owner sends, leaves the chat while the service holds the answer, and comes back:
    // the same model holds the service's copy of the message and nothing waits any more.
    void sendLandsInItsChatAfterLeavingIt()
    {
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        bench.chat->holdSends();
        {
            std::shared_ptr<ChatViewModel> chat = store->open(employee());
            runTask(chat->start());
            chat->setInput(QStringLiteral("hello there"));
            auto sending = chat->send(); // runs on by itself
            QVERIFY(chat->hasWorkInFlight());
            chat->stop(); // the screen goes away
        }
        std::shared_ptr<ChatViewModel> other = store->open(employee(QStringLiteral("a2")));
        other->setInput(QStringLiteral("for the other one"));
        other.reset();
        for (int i = 3; i <= 12; ++i) // well past the bound while the send is out
            store->open(employee(QStringLiteral("a%1").arg(i)));
        bench.chat->releaseSends();

        std::shared_ptr<ChatViewModel> back = store->find(QStringLiteral("a1"));
        QVERIFY(back);
        QTRY_VERIFY(!back->hasWorkInFlight());
        QCOMPARE(ids(back->messages()), (QList<qint64>{1, 2}));
        QCOMPARE(back->messages().last().content, QStringLiteral("hello there"));
        QCOMPARE(back->error(), std::nullopt);
        QCOMPARE(store->open(employee()), back);
    }

    // The store reports its work settled once, when the last send of any chat is answered.
    void workSettlesWhenEveryChatIsAnswered()
    {
        bench.otherChat = std::make_unique<FakeEmployeeChat>(bench.f->server, "a2");
        bench.chat->holdSends();
        bench.otherChat->holdSends();
        QSignalSpy settled(store.get(), &ChatModelStore::workSettled);
        const QList<std::shared_ptr<ChatViewModel>> chats{store->open(employee()),
                                                          store->open(employee(QStringLiteral("a2")))};
        for (const auto& chat : chats) {
            runTask(chat->start());
            chat->setInput(QStringLiteral("for %1").arg(chat->backend().id()));
            auto sending = chat->send(); // runs on by itself
        }
        QVERIFY(store->hasWorkInFlight());

        bench.chat->releaseSends();
        QTRY_VERIFY(!chats.first()->hasWorkInFlight());
        QVERIFY(store->hasWorkInFlight());
        QCOMPARE(settled.count(), 0);

        bench.otherChat->releaseSends();
        QTRY_VERIFY(!store->hasWorkInFlight());
        QCOMPARE(settled.count(), 1);
        for (const auto& chat : chats)
            chat->stop();
    }

    // A file on its way is work in flight too: the store settles when its upload is answered.
    void uploadInFlightIsWork()
    {
        HeldReply held;
        bench.f->server.handle("POST", "/api/v2/custom-agents/a1/chat/files",
                               [held](const httplib::Request&, httplib::Response& res) {
                                   held.wait();
                                   res.set_content(R"({"files":[{"name":"notes.txt","size":5,"mime":"text/plain","key":"k1"}]})",
                                                   "application/json");
                               });
        QSignalSpy settled(store.get(), &ChatModelStore::workSettled);
        std::shared_ptr<ChatViewModel> chat = store->open(employee());
        QTemporaryDir dir;
        auto adding = chat->addFiles({makeFile(dir, QStringLiteral("notes.txt"), 5)}); // runs on by itself
        QTRY_COMPARE(bench.f->server.requests("POST", "/api/v2/custom-agents/a1/chat/files").size(), size_t(1));
        QVERIFY(store->hasWorkInFlight());
        QCOMPARE(settled.count(), 0);
        held.release();
        QTRY_COMPARE(settled.count(), 1);
        QVERIFY(!store->hasWorkInFlight());
        QCOMPARE(chat->staged().size(), 1);
    }

    // A goal's cash attestation sent from the chat's tools is the chat's work: the chat stays
    // kept past the bound while it runs, though neither a screen nor its tools hold it any more,
    // and the store tells when it has ended.
    void aGoalAttestationIsWork()
    {
        const std::string attest = "/api/v2/custom-agents/a1/goals/g1/revenue/attest";
        HeldReply held;
        bench.f->server.handle("POST", attest, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"ok":true})", "application/json");
        });
        QSignalSpy settled(store.get(), &ChatModelStore::workSettled);
        std::optional<QCoro::Task<void>> recording;
        {
            std::shared_ptr<ChatViewModel> chat = store->open(employee());
            NotificationHub hub;
            ComposerToolRowModel tools(employee(), nullptr, composerToolServices(*bench.f->client, &hub));
            tools.setChat(chat.get());
            GoalRevenueModel* revenue = tools.goal().revenue(QStringLiteral("g1"));
            QVERIFY(revenue);
            revenue->setBankRef(QStringLiteral("TX-9"));
            revenue->setAmount(QStringLiteral("250"));
            recording.emplace(revenue->submit());
            QTRY_COMPARE(bench.f->server.requests("POST", attest).size(), size_t(1));
            QVERIFY(chat->hasWorkInFlight());
        }
        for (int i = 2; i <= ChatModelStore::capacity + 1; ++i)
            store->open(employee(QStringLiteral("a%1").arg(i)));
        QVERIFY(store->find(QStringLiteral("a1")));
        QCOMPARE(settled.count(), 0);
        held.release();
        QTRY_COMPARE(settled.count(), 1);
        QVERIFY(!store->hasWorkInFlight());
        QCOMPARE(bench.f->server.requests("POST", attest).size(), size_t(1));
    }

    // A chat's screen model is kept with its chat model: the same one each time the chat is
    // opened (with the same tools and panel models), one per chat, and it goes when its chat
    // model is let go; a chat the store does not keep has none.
    void aScreenModelIsKeptWithItsChat()
    {
        std::shared_ptr<ChatViewModel> chat = store->open(employee());
        std::shared_ptr<ChatScreenModel> screen = store->screen(chat);
        QVERIFY(screen);
        QCOMPARE(&screen->chat(), chat.get());
        QCOMPARE(&screen->tools().goal(), &screen->tools().goal());
        std::shared_ptr<QObject> panel = screen->panelModel(QStringLiteral("memory:a1"), [] {
            return std::make_shared<QObject>();
        });
        QCOMPARE(screen->panelModel(QStringLiteral("memory:a1"), {}), panel);
        QPointer<ChatScreenModel> watched = screen.get();

        const std::shared_ptr<ChatViewModel> other = store->open(employee(QStringLiteral("a2")));
        QVERIFY(store->screen(other) != screen);
        QCOMPARE(store->screen(store->open(employee())), screen);
        QCOMPARE(store->screen(store->open(employee()))->panelModel(QStringLiteral("memory:a1"), {}), panel);

        // A model the store does not keep (another store's, or one let go) has no screen here.
        ChatModelStore elsewhere(ChatModelStore::Services{environment(), chatScreenServices(*bench.f->client)});
        QCOMPARE(store->screen(elsewhere.open(employee())), nullptr);
        QCOMPARE(store->screen(nullptr), nullptr);

        QPointer<QObject> watchedPanel = panel.get();
        panel.reset();
        screen.reset();
        chat.reset();
        QVERIFY(watched); // kept by the store, with its chat
        for (int i = 2; i <= ChatModelStore::capacity + 1; ++i)
            store->open(employee(QStringLiteral("a%1").arg(i)));
        QVERIFY(!store->find(QStringLiteral("a1")));
        QVERIFY(!watched);
        QVERIFY(!watchedPanel);
        const std::shared_ptr<ChatScreenModel> again = store->screen(store->open(employee()));
        QVERIFY(again);
        QVERIFY(again.get() != watched.data());
        QCOMPARE(again->panelModel(QStringLiteral("memory:a1"), {}), nullptr);
    }

    // Each chat keeps its own unsent text.
    void draftsArePerChat()
    {
        store->open(employee())->setInput(QStringLiteral("first draft"));
        store->open(employee(QStringLiteral("a2")))->setInput(QStringLiteral("second draft"));
        store->open(team())->setInput(QStringLiteral("team draft"));
        QCOMPARE(store->open(employee())->input(), QStringLiteral("first draft"));
        QCOMPARE(store->open(employee(QStringLiteral("a2")))->input(), QStringLiteral("second draft"));
        QCOMPARE(store->open(team())->input(), QStringLiteral("team draft"));
    }

    // While every model is on screen the store holds more than its bound.
    void boundGivesWayToModelsInUse()
    {
        QList<std::shared_ptr<ChatViewModel>> onScreen;
        for (int i = 1; i <= ChatModelStore::capacity + 2; ++i)
            onScreen.append(store->open(employee(QStringLiteral("a%1").arg(i))));
        QCOMPARE(store->chatIds().size(), ChatModelStore::capacity + 2);
    }

    // A first message handed to a chat that is already kept is not lost: it goes in front
    // of the draft for the user to send.
    void firstMessageForAKeptChat()
    {
        store->open(employee())->setInput(QStringLiteral("draft"));
        QCOMPARE(store->open(employee(), QStringLiteral("question"))->input(), QStringLiteral("question\n\ndraft"));
    }

    void bound_data()
    {
        QTest::addColumn<QString>("oldest");   // how the first chat opened (a1) stands
        QTest::addColumn<bool>("a1Kept");
        QTest::newRow("idle: let go") << QStringLiteral("idle") << false;
        QTest::newRow("on screen: kept") << QStringLiteral("held") << true;
        QTest::newRow("send in flight: kept") << QStringLiteral("sending") << true;
    }
    void bound()
    {
        QFETCH(QString, oldest);
        QFETCH(bool, a1Kept);
        bench.chat->holdSends();
        std::shared_ptr<ChatViewModel> first = store->open(employee());
        std::optional<QCoro::Task<void>> sending;
        if (oldest == QLatin1String("sending")) {
            first->setInput(QStringLiteral("hi"));
            sending.emplace(first->send());
            QVERIFY(first->hasWorkInFlight());
        }
        if (oldest != QLatin1String("held"))
            first.reset();
        for (int i = 2; i <= ChatModelStore::capacity + 1; ++i)
            store->open(employee(QStringLiteral("a%1").arg(i)));

        // The oldest model that may go goes: the first, else the second.
        QCOMPARE(bool(store->find(QStringLiteral("a1"))), a1Kept);
        QCOMPARE(bool(store->find(QStringLiteral("a2"))), !a1Kept);
        QCOMPARE(store->chatIds().size(), ChatModelStore::capacity);
        QCOMPARE(store->chatIds().first(), QStringLiteral("a%1").arg(ChatModelStore::capacity + 1));
        // Once it settles, the next opening brings the store back to its bound.
        first.reset();
        bench.chat->releaseSends();
        if (sending)
            runTask(std::move(*sending));
        store->open(employee(QStringLiteral("a99")));
        QCOMPARE(store->chatIds().size(), ChatModelStore::capacity);
        QVERIFY(!store->find(QStringLiteral("a1")));
    }
};

QTEST_MAIN(tst_ChatModelStore)
#include "tst_ChatModelStore.moc"
