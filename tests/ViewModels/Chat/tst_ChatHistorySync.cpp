// A chat's history sync on its own, over a message list and a loopback chat service: the
// heal while a reply is awaited, the catch-up at each "ready" of the stream, and how its
// failures are reported.

#include "App/Shell/ChatWiring.h"
#include "ChatViewModelTestSupport.h"

#include "ViewModels/Chat/ChatHistorySync.h"
#include "ViewModels/Chat/ChatMessageList.h"

#include <QSignalSpy>
#include <QTest>

using namespace ChatTest;

Q_DECLARE_METATYPE(QList<ChatMessage>)

namespace {

QList<qint64> idsOf(const QVariant& messages)
{
    return ids(messages.value<QList<ChatMessage>>());
}

} // namespace

class TestChatHistorySync : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::optional<ChatContext> context;
    std::unique_ptr<ChatMessageList> list;
    std::unique_ptr<ChatHistorySync> sync;
    bool awaitingReply = false;

    std::string chatPath() const { return bench.chat->base() + "/chat"; }
    // The "since" of every request that asked for one, in order.
    QList<qint64> sinces() const
    {
        QList<qint64> out;
        for (const auto& r : bench.f->server.requests("GET", chatPath()))
            if (r.params.count("since"))
                out.append(std::stoll(r.params.find("since")->second));
        return out;
    }
    void make(ChatBackend backend = employee())
    {
        context = chatContext(std::move(backend), *bench.f, *bench.cache, bench.time);
        list = std::make_unique<ChatMessageList>(*context);
        sync = std::make_unique<ChatHistorySync>(*context, *list, [this] { return awaitingReply; },
                                                 chatServices(*bench.f->client).history);
    }

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<QList<ChatMessage>>(); }
    void init()
    {
        bench.setUp();
        awaitingReply = false;
    }
    void cleanup()
    {
        sync.reset();
        list.reset();
        context.reset();
        bench.tearDown();
    }

    // The heal asks nothing while no reply is awaited; then it asks after the newest message
    // held, and what it brings joins the list once, reported as arrived, with a shortened
    // step fetched in full.
    void healBringsWhatTheStreamMissed()
    {
        bench.chat->seed({message(1, QStringLiteral("user")), message(2, QStringLiteral("assistant"))});
        make();
        runTask(sync->loadNewest(false));
        QCOMPARE(ids(list->messages()), (QList<qint64>{1, 2}));
        QSignalSpy changed(sync.get(), &ChatHistorySync::listChanged);
        sync->follow();
        QTRY_VERIFY(bench.time.count(ChatHistorySync::healInterval) >= 3);
        QVERIFY(sinces().isEmpty());

        bench.f->server.script("GET", chatPath() + "/step/3",
                               {200, compact(message(3, QStringLiteral("step"), QStringLiteral("Searched the web")))});
        bench.chat->store(message(3, QStringLiteral("step"), QStringLiteral("Searched…"),
                                  {{QStringLiteral("_truncated"), true}}));
        bench.chat->store(message(4, QStringLiteral("assistant")));
        awaitingReply = true;
        QTRY_COMPARE(ids(list->messages()), (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(sinces().first(), qint64(2));
        QTRY_COMPARE(list->messages().at(2).content, QStringLiteral("Searched the web"));

        // Later heals ask after the newest one and bring nothing more.
        const int cycles = bench.time.count(ChatHistorySync::healInterval);
        QTRY_VERIFY(bench.time.count(ChatHistorySync::healInterval) >= cycles + 2);
        QCOMPARE(sinces().last(), qint64(4));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(idsOf(changed.first().first()), (QList<qint64>{3, 4}));
        QCOMPARE(ids(*bench.cache->touched(QStringLiteral("a1"))->messages), (QList<qint64>{1, 2, 3, 4}));
    }

    // Each "ready" asks for what the stream may have missed: the first after the newest
    // message of the first page, a later one (a break, announced or not) after the newest
    // message the stream delivered while in step. What it brings is handed over in order.
    void catchUpFollowsTheStream()
    {
        bench.chat->seed({message(1, QStringLiteral("user")), message(2, QStringLiteral("assistant"))});
        make();
        runTask(sync->loadNewest(false));
        QSignalSpy caught(sync.get(), &ChatHistorySync::caughtUp);
        sync->follow();
        QVERIFY(!sync->isInStep());

        bench.chat->store(message(4, QStringLiteral("assistant")));
        bench.chat->store(message(3, QStringLiteral("user")));
        sync->streamReady();
        QTRY_VERIFY(sync->isInStep());
        QCOMPARE(caught.count(), 1);
        QCOMPARE(idsOf(caught.first().first()), (QList<qint64>{3, 4}));

        // Delivered while in step: the next catch-up asks after it.
        sync->streamDelivered(decoded(message(6, QStringLiteral("assistant"))));
        bench.chat->store(message(7, QStringLiteral("assistant")));
        sync->streamReady();
        QTRY_COMPARE(caught.count(), 2);
        QVERIFY(sync->isInStep());
        QCOMPARE(idsOf(caught.last().first()), QList<qint64>{7});
        QCOMPARE(sinces(), (QList<qint64>{2, 6}));

        // Out of step from a break until the next "ready" has caught up.
        sync->streamBroke();
        QVERIFY(!sync->isInStep());
        sync->streamDelivered(decoded(message(9, QStringLiteral("assistant"))));
        sync->streamReady();
        QTRY_COMPARE(caught.count(), 3);
        QCOMPARE(sinces().last(), qint64(7)); // 9 came out of step: it proves nothing
    }

    // A catch-up that fails shows the failure and asks again after the heal interval until
    // it succeeds; a refused session is reported once and not asked again.
    void failedCatchUp_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("retried");
        QTest::newRow("the service is down") << 503 << true;
        QTest::newRow("the session was refused") << 401 << false;
    }
    void failedCatchUp()
    {
        QFETCH(int, status);
        QFETCH(bool, retried);
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        make();
        runTask(sync->loadNewest(false));
        QSignalSpy failed(sync.get(), &ChatHistorySync::failed);
        QSignalSpy unauthorized(sync.get(), &ChatHistorySync::unauthorized);
        bench.f->server.script("GET", chatPath(), {status, errorBody("The service is down.")});
        sync->follow();
        sync->streamReady();
        if (retried) {
            QTRY_VERIFY(sinces().size() >= 2);
            QCOMPARE(failed.first().first().toString(), QStringLiteral("The service is down."));
            QCOMPARE(unauthorized.count(), 0);
            QVERIFY(!sync->isInStep());
            bench.f->server.script("GET", chatPath(),
                                   {200, compact({{QStringLiteral("messages"),
                                                   QJsonArray{message(2, QStringLiteral("assistant"))}}})});
            QTRY_VERIFY(sync->isInStep());
        } else {
            QTRY_COMPARE(unauthorized.count(), 1);
            const int cycles = bench.time.count(ChatHistorySync::healInterval);
            QTRY_VERIFY(bench.time.count(ChatHistorySync::healInterval) >= cycles + 3);
            QCOMPARE(sinces().size(), 1);
            QCOMPARE(failed.count(), 0);
            QVERIFY(!sync->isInStep());
        }
        for (qint64 since : sinces())
            QCOMPARE(since, qint64(1));
    }

    // How a newest-page load ends: shown; failed with the service's text or as a refused
    // session (the history counts as loaded either way); or cut short by `stop`, which
    // reports nothing and loads nothing.
    void newestPageOutcomes_data()
    {
        QTest::addColumn<int>("status"); // 0: stopped while out
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("shown") << 200 << QString() << false << true;
        QTest::newRow("failed") << 500 << QStringLiteral("Could not read the history.") << false << true;
        QTest::newRow("refused") << 401 << QString() << true << true;
        QTest::newRow("stopped") << 0 << QString() << false << false;
    }
    void newestPageOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QString, failure);
        QFETCH(bool, refused);
        QFETCH(bool, loaded);
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        if (status != 200 && status != 0)
            bench.f->server.script("GET", chatPath(), {status, errorBody("Could not read the history.")});
        make();
        QSignalSpy failed(sync.get(), &ChatHistorySync::failed);
        QSignalSpy unauthorized(sync.get(), &ChatHistorySync::unauthorized);
        QSignalSpy changed(sync.get(), &ChatHistorySync::listChanged);
        if (status == 0)
            bench.chat->closeGate();
        auto loading = sync->loadNewest(false);
        if (status == 0) {
            QTRY_COMPARE(bench.chat->waitingAtGate(), 1);
            sync->stop();
            bench.chat->openGate();
        }
        runTask(std::move(loading));
        QCOMPARE(failed.count(), failure.isEmpty() ? 0 : 1);
        if (!failure.isEmpty())
            QCOMPARE(failed.first().first().toString(), failure);
        QCOMPARE(unauthorized.count(), refused ? 1 : 0);
        QCOMPARE(changed.count(), status == 200 ? 1 : 0);
        QCOMPARE(idsOf(changed.value(0).value(0)), QList<qint64>{}); // a first page arrives as read
        QCOMPARE(ids(list->messages()), status == 200 ? QList<qint64>{1} : QList<qint64>{});
        QCOMPARE(sync->historyLoaded(), loaded);
        QCOMPARE(sync->historyReconciled(), loaded);
    }
};

QTEST_GUILESS_MAIN(TestChatHistorySync)
#include "tst_ChatHistorySync.moc"
