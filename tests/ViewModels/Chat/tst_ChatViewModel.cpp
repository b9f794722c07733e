// The chat model's opening, event stream, ingest, gap healing and turn state, against
// a loopback chat service with a live event stream.

#include "ChatViewModelTestSupport.h"

#include "Net/Stream/SSEClient.h"

#include <QSignalSpy>
#include <QTest>

using namespace ChatTest;

Q_DECLARE_METATYPE(QList<qint64>)

class TestChatViewModel : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::unique_ptr<LoopbackFixture>& f = bench.f;
    std::unique_ptr<FakeEmployeeChat>& chat = bench.chat;
    std::unique_ptr<FakeEmployeeChat>& otherChat = bench.otherChat;
    std::unique_ptr<FakeTeamChat>& teamService = bench.teamService;
    std::unique_ptr<ChatHistoryCache>& cache = bench.cache;
    FastTime& time = bench.time;
    std::unique_ptr<ChatViewModel>& model = bench.model;

    int sinceRequests() const { return requestCount(f->server, "GET", chat->base() + "/chat", "since"); }

private Q_SLOTS:
    void init() { bench.setUp(); }
    void cleanup() { bench.tearDown(); }

    // What the history cache holds shows before the service answers.
    void restoresFromCache_data()
    {
        QTest::addColumn<bool>("withList");
        QTest::addColumn<QStringList>("roles"); // ids 1, 2, ...
        QTest::addColumn<int>("hasMore");       // -1: no flag
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("more");
        QTest::addColumn<bool>("thinking");
        QTest::newRow("owner spoke last: thinking") << true << QStringList{"assistant", "user"} << 1 << QString()
                                                    << true << true << true;
        QTest::newRow("no flag counts as none") << true << QStringList{"user", "assistant"} << -1 << QString() << true
                                                << false << false;
        QTest::newRow("empty list still counts") << true << QStringList{} << 0 << QString() << true << false << false;
        QTest::newRow("no list: nothing loaded") << false << QStringList{} << 1 << QString() << false << false
                                                 << false;
        QTest::newRow("initial message: working at once") << true << QStringList{"user", "assistant"} << 0
                                                          << QStringLiteral("Plan my week") << true << false << true;
        QTest::newRow("empty initial message is none") << false << QStringList{} << -1 << QStringLiteral("") << false
                                                       << false << false;
    }
    void restoresFromCache()
    {
        QFETCH(bool, withList);
        QFETCH(QStringList, roles);
        QFETCH(int, hasMore);
        QFETCH(QString, initial);
        QFETCH(bool, loaded);
        QFETCH(bool, more);
        QFETCH(bool, thinking);
        QList<ChatMessage> cached;
        for (int i = 0; i < roles.size(); ++i)
            cached.append(decoded(message(i + 1, roles[i])));
        Agent detail;
        detail.id = QStringLiteral("a1");
        detail.name = QStringLiteral("Mira");
        cache->setDetail(QStringLiteral("a1"), detail);
        cache->setRoster(QStringLiteral("a1"), {{QStringLiteral("mira"), QStringLiteral("https://x/a.png")}});
        if (withList)
            cache->setMessages(QStringLiteral("a1"), cached);
        if (hasMore >= 0)
            cache->setHasMore(QStringLiteral("a1"), hasMore == 1);

        model = makeModel(*f, *cache, time, employee(),
                          initial.isNull() ? std::nullopt : std::optional<QString>(initial));
        QVERIFY(model->messages() == (withList ? cached : QList<ChatMessage>{}));
        QCOMPARE(model->history().historyLoaded(), loaded);
        QCOMPARE(model->history().historyReconciled(), false);
        QCOMPARE(model->history().hasMoreHistory(), more);
        QCOMPARE(model->isThinking(), thinking);
        QVERIFY(model->detail() == std::optional<Agent>(detail));
        QCOMPARE(model->roster().value(QStringLiteral("mira")), QStringLiteral("https://x/a.png"));
        QVERIFY(f->server.requests().empty()); // nothing is asked before start
    }

    // Messages merge by identifier in whatever order they arrive.
    void ingestOrders_data()
    {
        QTest::addColumn<QList<qint64>>("arrivals");
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<int>("versions");
        QTest::newRow("in order") << QList<qint64>{10, 11, 12} << QList<qint64>{10, 11, 12} << 3;
        QTest::newRow("one late") << QList<qint64>{10, 12, 11} << QList<qint64>{10, 11, 12} << 4;
        QTest::newRow("newest first") << QList<qint64>{12, 11, 10} << QList<qint64>{10, 11, 12} << 5;
        QTest::newRow("a repeat is nothing") << QList<qint64>{10, 11, 10, 11} << QList<qint64>{10, 11} << 2;
        QTest::newRow("optimistic copy sorts to the front") << QList<qint64>{10, -1, 12, 11}
                                                            << QList<qint64>{-1, 10, 11, 12} << 6;
    }
    void ingestOrders()
    {
        QFETCH(QList<qint64>, arrivals);
        QFETCH(QList<qint64>, order);
        QFETCH(int, versions);
        model = makeModel(*f, *cache, time);
        for (qint64 id : arrivals)
            model->ingest(decoded(message(id, QStringLiteral("assistant"))));
        QCOMPARE(ids(model->messages()), order);
        QCOMPARE(model->messagesVersion(), qint64(versions));
        // The cache holds the list as shown.
        QCOMPARE(ids(*cache->touched(QStringLiteral("a1"))->messages), order);
        // The position index follows the sorts: a later change lands on the right message.
        const qint64 last = order.last();
        model->ingest(decoded(message(last, QStringLiteral("assistant"), QStringLiteral("edited"))));
        QCOMPARE(model->messages().last().content, QStringLiteral("edited"));
        QCOMPARE(model->messages().size(), order.size());
    }

    // A known message with new content replaces the old copy where it stands; an equal
    // repeat changes nothing at all (only the conversation is taken again).
    void repeatsAndReplacements()
    {
        model = makeModel(*f, *cache, time);
        model->ingest(decoded(message(10, QStringLiteral("assistant"), QStringLiteral("draft"))));
        model->ingest(decoded(message(11, QStringLiteral("user"))));
        QCOMPARE(model->liveConversationId(), QStringLiteral("conv-1"));
        QCOMPARE(time.count(ChatViewModel::readDebounce), 1); // the owner's message marks nothing

        QSignalSpy changed(model.get(), &ChatViewModel::messagesChanged);
        model->ingest(decoded(message(10, QStringLiteral("assistant"), QStringLiteral("final"))));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ids(model->messages()), (QList<qint64>{10, 11}));
        QCOMPARE(model->messages().first().content, QStringLiteral("final"));
        QCOMPARE(time.count(ChatViewModel::readDebounce), 1); // a replacement marks nothing

        model->setLiveConversationId(QString());
        QSignalSpy thinking(model.get(), &ChatViewModel::isThinkingChanged);
        model->ingest(decoded(message(10, QStringLiteral("assistant"), QStringLiteral("final"))));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model->liveConversationId(), QStringLiteral("conv-1"));
        QCOMPARE(thinking.count(), 0);
    }

    // A heal answer that holds the service's copy of the owner's message takes the
    // optimistic copies away; one without it leaves them (sorted to the front).
    void optimisticCopiesLeaveWithOwnersMessage_data()
    {
        QTest::addColumn<QStringList>("delta"); // roles of messages 2, 3, ...
        QTest::addColumn<QList<qint64>>("order");
        QTest::newRow("work only") << QStringList{"step"} << QList<qint64>{-1, 1, 2};
        QTest::newRow("owner's message and reply") << QStringList{"user", "assistant"} << QList<qint64>{1, 2, 3};
    }
    void optimisticCopiesLeaveWithOwnersMessage()
    {
        QFETCH(QStringList, delta);
        QFETCH(QList<qint64>, order);
        chat->seed({message(1, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QTRY_VERIFY(model->history().isInStep()); // what follows comes by the heal, not the opening's catch-up
        // The send's answer is slow: its optimistic copy stays while the heal runs.
        f->server.script("POST", chat->base() + "/chat", {200, "{\"status\":\"queued\"}", "application/json", {}, 1500ms});
        auto sending = model->send(QStringLiteral("hello"));
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, -1}));
        QVERIFY(model->isThinking());
        for (int i = 0; i < delta.size(); ++i)
            chat->store(message(i + 2, delta[i])); // missed by the stream
        // The heal brings them long before the send's answer.
        QTRY_VERIFY(ids(model->messages()).contains(qint64(delta.size() + 1)));
        QCOMPARE(ids(model->messages()), order);
        QVERIFY(!model->isThinking());
    }

    // The heal asks for what came after the newest message, every 8 s, only while a
    // reply is awaited.
    void healsOnlyWhileThinking()
    {
        chat->seed({message(1, QStringLiteral("user")), message(2, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QVERIFY(!model->isThinking());
        QTRY_VERIFY(model->history().isInStep());
        const int atOpening = sinceRequests(); // the stream's first "ready" asks once
        QCOMPARE(atOpening, 1);
        QTRY_VERIFY(time.count(ChatHistorySync::healInterval) >= 4);
        QCOMPARE(sinceRequests(), atOpening);

        QTRY_COMPARE(chat->stream().openConnections(), 1);
        chat->push(message(3, QStringLiteral("user")));
        QTRY_VERIFY(model->isThinking());
        chat->store(message(4, QStringLiteral("assistant")));
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3, 4}));
        QVERIFY(!model->isThinking());
        std::vector<RecordedRequest> heals;
        for (const auto& r : f->server.requests("GET", chat->base() + "/chat"))
            if (r.params.count("since") > 0)
                heals.push_back(r);
        QVERIFY(int(heals.size()) > atOpening);
        QCOMPARE(heals[std::size_t(atOpening)].rawQuery(), std::string("since=3"));

        const int asked = sinceRequests();
        const int cycles = time.count(ChatHistorySync::healInterval);
        QTRY_VERIFY(time.count(ChatHistorySync::healInterval) >= cycles + 3);
        QCOMPARE(sinceRequests(), asked);
    }

    // Only optimistic copies (or nothing): an employee heal has nothing to ask after.
    void healWithoutServiceMessagesAsksNothing()
    {
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        model->ingest(decoded(message(-1, QStringLiteral("user"), QStringLiteral("hi"))));
        QVERIFY(model->isThinking());
        QTRY_VERIFY(time.count(ChatHistorySync::healInterval) >= 4);
        QCOMPARE(sinceRequests(), 0);
    }

    // When the turn is complete, given the service's messages and the background run.
    void backgroundRunWatch_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("ends");
        QTest::newRow("owner's newer message") << qint64(600) << QStringLiteral("user") << false;
        QTest::newRow("owner's message, capitalised") << qint64(600) << QStringLiteral("USER") << false;
        QTest::newRow("newer reply") << qint64(501) << QStringLiteral("assistant") << true;
        QTest::newRow("newer step") << qint64(501) << QStringLiteral("step") << true;
        QTest::newRow("older reply") << qint64(499) << QStringLiteral("assistant") << false;
    }
    void backgroundRunWatch()
    {
        QFETCH(qint64, id);
        QFETCH(QString, role);
        QFETCH(bool, ends);
        cache->setMessages(QStringLiteral("a1"), {decoded(message(500, QStringLiteral("assistant")))});
        model = makeModel(*f, *cache, time);
        QVERIFY(!model->isThinking());
        model->expectBackgroundRun(900);
        QVERIFY(model->isThinking());
        QVERIFY(model->isAwaitingBackgroundRun());
        QCOMPARE(model->backgroundRun()->afterMessageId, qint64(500));
        QVERIFY(time.count(900s) == 1); // the watchdog waits the whole time-out

        model->ingest(decoded(message(id, role)));
        QCOMPARE(model->isAwaitingBackgroundRun(), !ends);
        if (ends)
            QCOMPARE(model->isThinking(), false);
        else
            QVERIFY(model->isThinking());
    }

    // The watch ends at its expiry: by its watchdog, or by the clock at the next check;
    // a replaced watch is not ended by the watchdog of the one before.
    void backgroundRunExpiry()
    {
        cache->setMessages(QStringLiteral("a1"), {decoded(message(500, QStringLiteral("assistant")))});
        model = makeModel(*f, *cache, time);

        model->expectBackgroundRun(5); // its watchdog sleeps 50 ms here
        QVERIFY(model->isThinking());
        QTRY_VERIFY(!model->isAwaitingBackgroundRun());
        QVERIFY(!model->isThinking());
        // The turn's end asks for fresh suggestions 1.2 s later.
        QCOMPARE(time.count(std::chrono::milliseconds(ChatSuggestions::refreshDelayMs)), 1);
        QTRY_VERIFY(model->suggestions().requested());

        model->expectBackgroundRun(1); // a watchdog of 10 ms, replaced at once
        model->ingest(decoded(message(600, QStringLiteral("user"))));
        model->expectBackgroundRun(900);
        QCOMPARE(model->backgroundRun()->afterMessageId, qint64(600));
        QTest::qWait(100);
        QVERIFY(model->isAwaitingBackgroundRun());

        *time.offset = 901s; // the clock passes the expiry before the watchdog wakes
        model->recomputeThinking();
        QVERIFY(!model->isAwaitingBackgroundRun());
        QVERIFY(model->isThinking()); // the owner's message 600 still waits for its answer

        QSignalSpy watch(model.get(), &ChatViewModel::backgroundRunChanged);
        QSignalSpy thinking(model.get(), &ChatViewModel::isThinkingChanged);
        model->clearBackgroundRun();
        QCOMPARE(watch.count(), 0);
        QCOMPARE(thinking.count(), 0);
    }

    // Opening: the first load, then the stream; the stream's messages are merged; when
    // the server drops the stream, the reconnect banner shows until it is ready again
    // and the heal brings what the stream missed meanwhile.
    void streamDroppedAndHealed()
    {
        chat->seed({message(1, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        QSignalSpy reconnecting(model.get(), &ChatViewModel::isReconnectingChanged);
        runTask(model->start());
        QCOMPARE(ids(model->messages()), QList<qint64>{1});
        QVERIFY(model->history().historyLoaded());
        QVERIFY(model->history().historyReconciled());
        QTRY_COMPARE(chat->stream().openConnections(), 1);
        QCOMPARE(model->eventStream().path(), QStringLiteral("api/v2/custom-agents/a1/chat/stream"));

        chat->push(message(2, QStringLiteral("user"), QStringLiteral("Plan my week")));
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2}));
        QVERIFY(model->isThinking());

        chat->stream().drop();
        chat->store(message(3, QStringLiteral("step"))); // while the stream is down
        chat->store(message(4, QStringLiteral("assistant")));
        QTRY_COMPARE(chat->stream().connectionsOpened(), 2);
        QTRY_COMPARE(reconnecting.count(), 2); // on, then off when ready
        QVERIFY(!model->isReconnecting());
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3, 4}));
        QVERIFY(!model->isThinking());

        QTRY_COMPARE(chat->stream().openConnections(), 1);
        chat->push(message(5, QStringLiteral("assistant")));
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3, 4, 5}));
    }

    // Only a "message-insert" that reads as a chat message reaches the list; other events
    // and unreadable data are dropped without a word, and the stream goes on.
    void streamDropsWhatItCannotRead()
    {
        chat->seed({message(1, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QTRY_COMPARE(chat->stream().openConnections(), 1);
        chat->stream().publishFrame("event: message-insert\ndata: not json\n\n"
                                    "event: message-insert\ndata: [1,2]\n\n"
                                    "event: message-insert\n\n"
                                    "event: ping\ndata: {}\n\n"
                                    "data: {\"id\":7,\"role\":\"assistant\"}\n\n"
                                    "event: surprise\ndata: {\"id\":8,\"role\":\"assistant\"}\n\n");
        chat->push(message(2, QStringLiteral("assistant")));
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2}));
        QCOMPARE(chat->stream().connectionsOpened(), 1);
        QVERIFY(!model->isReconnecting());
    }

    // What the service sent while the stream was down is fetched when it is ready again,
    // also while no reply is awaited and so no heal runs. Any "ready" after the first of
    // an opening follows a break, also one the stream did not announce.
    void catchesUpAfterReconnect_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("the stream breaks and reconnects") << true;
        QTest::newRow("a second ready without a reconnection") << false;
    }
    void catchesUpAfterReconnect()
    {
        QFETCH(bool, announced);
        chat->seed({message(1, QStringLiteral("user")), message(2, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QTRY_COMPARE(chat->stream().openConnections(), 1);
        QTRY_VERIFY(model->history().isInStep());
        const int atOpening = sinceRequests();
        QVERIFY(!model->isThinking());

        chat->store(message(3, QStringLiteral("assistant"))); // the stream never delivers it
        if (announced)
            chat->stream().drop();
        else
            model->eventStream().onReady();
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3}));
        QVERIFY(!model->isReconnecting());
        QCOMPARE(sinceRequests(), atOpening + 1);
        QCOMPARE(f->server.requests("GET", chat->base() + "/chat").back().rawQuery(), std::string("since=2"));

        // In step again: what the stream brings follows on.
        QTRY_VERIFY(model->history().isInStep());
        chat->push(message(4, QStringLiteral("assistant")));
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(sinceRequests(), atOpening + 1);
        QVERIFY(!model->error());
    }

    // The stream subscribes after the first page was taken: a message the service stored
    // in between reached neither, and the stream's first "ready" asks for it.
    void firstReadyCatchesUp_data()
    {
        QTest::addColumn<bool>("team");
        QTest::newRow("employee chat") << false;
        QTest::newRow("team chat") << true;
    }
    void firstReadyCatchesUp()
    {
        QFETCH(bool, team);
        if (team)
            teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
        const auto store = [&](const QJsonObject& m) { team ? teamService->store(m) : chat->store(m); };
        FakeStream& stream = team ? teamService->stream() : chat->stream();
        store(message(1, QStringLiteral("user")));
        store(message(2, QStringLiteral("assistant")));
        stream.holdConnections();
        model = makeModel(*f, *cache, time, team ? ChatTest::team() : employee());
        runTask(model->start());
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, 2}));
        QTRY_COMPARE(stream.connectionsHeld(), 1);

        store(message(3, QStringLiteral("assistant"))); // after the page, before the subscription
        stream.releaseConnections();
        QTRY_COMPARE(stream.openConnections(), 1);
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3}));
        QVERIFY(!model->isThinking());
        if (!team)
            QCOMPARE(f->server.requests("GET", chat->base() + "/chat").back().rawQuery(), std::string("since=2"));

        // In step from then on: what the stream brings follows on.
        const QJsonObject next = message(4, QStringLiteral("assistant"));
        store(next);
        stream.publish(next);
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3, 4}));
        QVERIFY(!model->error());
    }

    // A reply is marked read however it joins the open chat: by the heal while a reply is
    // awaited (which may win the race against the stream, whose copy is then a repeat) or
    // by the catch-up after a drop.
    void repliesByAnyPathAreMarkedRead_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<bool>("byHeal"); // else by the catch-up after a drop
        QTest::newRow("employee, the heal wins") << false << true;
        QTest::newRow("team, the heal wins") << true << true;
        QTest::newRow("employee, after a drop") << false << false;
        QTest::newRow("team, after a drop") << true << false;
    }
    void repliesByAnyPathAreMarkedRead()
    {
        QFETCH(bool, team);
        QFETCH(bool, byHeal);
        if (team)
            teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
        const auto store = [&](const QJsonObject& m) { team ? teamService->store(m) : chat->store(m); };
        FakeStream& stream = team ? teamService->stream() : chat->stream();
        store(message(1, QStringLiteral("user")));
        store(message(2, QStringLiteral("assistant")));
        model = makeModel(*f, *cache, time, team ? ChatTest::team() : employee());
        int reads = 0;
        model->setOnRead([&reads] { ++reads; });
        runTask(model->start());
        QCOMPARE(reads, 1); // at opening
        QTRY_COMPARE(stream.openConnections(), 1);
        QTRY_VERIFY(model->history().isInStep()); // the first "ready" has caught up

        if (byHeal) {
            const QJsonObject asked = message(3, QStringLiteral("user"));
            store(asked);
            stream.publish(asked);
            QTRY_VERIFY(model->isThinking());
        } else {
            stream.drop();
        }
        const QJsonObject reply = message(byHeal ? 4 : 3, QStringLiteral("assistant"));
        store(reply); // the stream does not bring it (yet)
        QTRY_VERIFY(ids(model->messages()).contains(reply.value(QStringLiteral("id")).toInteger()));
        QVERIFY(!model->isThinking());
        QTRY_COMPARE(reads, 2);

        // The stream's copy comes last: a repeat, which changes nothing.
        const QList<qint64> shown = ids(model->messages());
        QTRY_COMPARE(stream.openConnections(), 1);
        stream.publish(reply);
        QTest::qWait(50);
        QCOMPARE(ids(model->messages()), shown);
    }

    // A message the owner sends while the stream is down is the newest one held, yet what
    // the employee sent before it is still fetched.
    void ownMessageSentWhileDownHidesNothing()
    {
        // What brings 3 is the stream's catch-up once it is back; the heal poll, which runs
        // while a reply is awaited, would fetch it earlier whenever sending is slow.
        time.hold(ChatHistorySync::healInterval);
        chat->seed({message(1, QStringLiteral("user")), message(2, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QTRY_COMPARE(chat->stream().openConnections(), 1);

        chat->stream().close(); // down, and reconnecting fails until it reopens
        QTRY_VERIFY(model->isReconnecting());
        chat->store(message(3, QStringLiteral("assistant")));
        runTask(model->send(QStringLiteral("Anything new?"))); // stored as 4
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, 2, 4}));
        chat->stream().reopen();
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3, 4}));
        QTRY_VERIFY(!model->isReconnecting());
    }

    // What a catch-up brings joins the list in one change, in order, and the owner's own
    // message, still on its way, stays after the older replies it brings.
    void aCatchUpIsOneChangeInOrder()
    {
        time.hold(ChatHistorySync::healInterval); // only the catch-up brings what was missed
        chat->seed({message(1, QStringLiteral("user")), message(2, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QTRY_COMPARE(chat->stream().openConnections(), 1);
        QTRY_VERIFY(model->history().isInStep());

        chat->stream().close();
        QTRY_VERIFY(model->isReconnecting());
        QList<qint64> expected{1, 2};
        for (qint64 id = 3; id <= 140; ++id) {
            chat->store(message(id, id % 3 == 0 ? QStringLiteral("step") : QStringLiteral("assistant")));
            expected.append(id);
        }
        chat->holdSends();
        auto sending = model->send(QStringLiteral("Still there?"));
        QTRY_VERIFY(!model->messages().isEmpty() && model->messages().last().id < 0);
        const qint64 copy = model->messages().last().id;
        expected.append(copy);

        QSignalSpy changes(model.get(), &ChatViewModel::messagesChanged);
        chat->stream().reopen();
        QTRY_VERIFY(!model->isReconnecting());
        QTRY_COMPARE(ids(model->messages()), expected);
        QCOMPARE(changes.count(), 1);

        chat->releaseSends();
        runTask(std::move(sending));
        QCOMPARE(model->messages().last().role, QStringLiteral("user"));
        QCOMPARE(model->messages().last().id, 141);
    }

    // After a failed first load the stream's first "ready" asks for what the restored list
    // lacks, and asks again until the service answers.
    void catchUpAfterAFailedFirstLoad()
    {
        cache->setMessages(QStringLiteral("a1"), {decoded(message(1, QStringLiteral("user"))),
                                                  decoded(message(2, QStringLiteral("assistant")))});
        const std::string chatPath = chat->base() + "/chat";
        f->server.script("GET", chatPath, {503, errorBody("The service is down.")});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("The service is down.")));
        QTRY_VERIFY(sinceRequests() >= 2); // asked at "ready", then again
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, 2}));

        f->server.script("GET", chatPath, {200, compact({{QStringLiteral("messages"),
                                                          QJsonArray{message(3, QStringLiteral("assistant"))}}})});
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3}));
        const int asked = sinceRequests();
        for (const auto& r : f->server.requests("GET", chatPath))
            if (r.params.count("since"))
                QCOMPARE(r.rawQuery(), std::string("since=2"));
        const int cycles = time.count(ChatHistorySync::healInterval);
        QTRY_VERIFY(time.count(ChatHistorySync::healInterval) >= cycles + 3);
        QCOMPARE(sinceRequests(), asked); // no further asking once it succeeded
    }

    // A catch-up that answers after the chat was closed changes nothing and shows nothing.
    void catchUpForAClosedChatIsDropped()
    {
        chat->seed({message(1, QStringLiteral("user")), message(2, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QTRY_COMPARE(chat->stream().openConnections(), 1);
        QTRY_VERIFY(model->history().isInStep()); // the opening's catch-up is not what the gate holds
        FinishedReplies finished(*f->client);

        chat->store(message(3, QStringLiteral("assistant")));
        chat->closeGate();
        chat->stream().drop();
        QTRY_COMPARE(chat->waitingAtGate(), 1);
        model->stop();
        chat->openGate();
        QTRY_COMPARE(finished.count(chat->base() + "/chat"), 1);
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, 2}));
        QVERIFY(!model->error());
        QCOMPARE(ids(*cache->touched(QStringLiteral("a1"))->messages), (QList<qint64>{1, 2}));
    }

    // A team chat catches up with its newest page; when more than a page went by, older
    // pages follow until they meet the list, so that nothing shown goes. Past the bound of
    // pages the newest ones show alone and paging back fills in the rest.
    void teamCatchesUpAfterReconnect_data()
    {
        QTest::addColumn<int>("missed");
        QTest::addColumn<qint64>("shownFirst");
        QTest::addColumn<int>("pagesBack"); // pages asked "before" by the catch-up
        QTest::newRow("a few") << 2 << qint64(6) << 0;
        QTest::newRow("more than a page") << 40 << qint64(6) << 2;
        QTest::newRow("one page back, meeting at its oldest message") << 29 << qint64(6) << 1;
        const int bound = ChatHistorySync::meetingPageLimit * ChatHistorySync::teamPageSize;
        QTest::newRow("more than the pages fetched to meet")
            << bound + 5 << qint64(26) << ChatHistorySync::meetingPageLimit - 1;
    }
    void teamCatchesUpAfterReconnect()
    {
        QFETCH(int, missed);
        QFETCH(qint64, shownFirst);
        QFETCH(int, pagesBack);
        teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
        for (qint64 id = 1; id <= 20; ++id)
            teamService->store(message(id, id % 2 ? QStringLiteral("user") : QStringLiteral("assistant")));
        model = makeModel(*f, *cache, time, ChatTest::team());
        runTask(model->start());
        QCOMPARE(ids(model->messages()).first(), qint64(6));
        QTRY_COMPARE(teamService->stream().openConnections(), 1);
        QTRY_VERIFY(model->history().isInStep()); // the first "ready" has caught up
        const QList<qint64> held = ids(model->messages());

        const qint64 newest = 20 + missed;
        for (qint64 id = 21; id <= newest; ++id)
            teamService->store(message(id, id % 2 ? QStringLiteral("user") : QStringLiteral("assistant")));
        teamService->stream().drop();
        QTRY_COMPARE(ids(model->messages()).last(), newest);
        QList<qint64> shown;
        for (qint64 id = shownFirst; id <= newest; ++id)
            shown.append(id);
        QCOMPARE(ids(model->messages()), shown);
        QVERIFY(model->history().hasMoreHistory());
        QCOMPARE(requestCount(f->server, "GET", teamService->base(), "before"), pagesBack);
        if (shownFirst <= held.first()) {
            for (qint64 id : held)
                QVERIFY2(ids(model->messages()).contains(id), "a message on screen went");
        }

        while (model->history().hasMoreHistory())
            QVERIFY(runTask(model->history().loadOlder()));
        QCOMPARE(ids(model->messages()).size(), newest);
        QCOMPARE(ids(model->messages()).first(), qint64(1));
    }

    // Leaving ends the stream and the background work; a stop during a reconnection
    // leaves the banner up until a later stream reports ready.
    void stopEndsTheStream()
    {
        chat->seed({message(1, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QTRY_COMPARE(chat->stream().openConnections(), 1);

        chat->stream().close(); // the stream breaks and reconnecting fails
        QTRY_VERIFY(model->isReconnecting());
        model->stop();
        QVERIFY(!model->eventStream().isRunning());
        QVERIFY(!model->history().isLoadingOlder());
        chat->stream().reopen();
        QTest::qWait(100);
        QCOMPARE(chat->stream().openConnections(), 0);
        QVERIFY(model->isReconnecting());
        chat->push(message(2, QStringLiteral("assistant")));
        QTest::qWait(100);
        QCOMPARE(ids(model->messages()), QList<qint64>{1});

        runTask(model->start()); // the screen came back
        QTRY_VERIFY(!model->isReconnecting());
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, 2}));
    }

    // Switching chats while the first one loads: the superseded open never writes into
    // its model, the cache or the next chat, and opens no stream.
    void switchingChatsMidLoad()
    {
        chat->seed({message(1, QStringLiteral("assistant"))});
        otherChat = std::make_unique<FakeEmployeeChat>(f->server, "a2");
        otherChat->seed({message(7, QStringLiteral("user")), message(8, QStringLiteral("assistant"))});

        chat->closeGate();
        model = makeModel(*f, *cache, time);
        auto opening = model->start();
        QTRY_COMPARE(chat->waitingAtGate(), 1);
        model->stop(); // the screen goes away

        auto next = makeModel(*f, *cache, time, employee(QStringLiteral("a2")));
        runTask(next->start());
        chat->openGate();
        runTask(std::move(opening));
        QTest::qWait(50);

        QVERIFY(model->messages().isEmpty());
        QVERIFY(!model->history().historyLoaded());
        QVERIFY(!model->eventStream().isRunning());
        QCOMPARE(chat->stream().connectionsOpened(), 0);
        QCOMPARE(requestCount(f->server, "POST", chat->base() + "/chat/read"), 0);
        QVERIFY(!cache->contains(QStringLiteral("a1")));

        QCOMPARE(ids(next->messages()), (QList<qint64>{7, 8}));
        QCOMPARE(ids(*cache->touched(QStringLiteral("a2"))->messages), (QList<qint64>{7, 8}));
        next.reset();
    }

    // A model whose backend was reassigned during a load drops that load's page.
    void reassignedBackendDropsThePage()
    {
        chat->seed({message(1, QStringLiteral("assistant"))});
        chat->closeGate();
        model = makeModel(*f, *cache, time);
        auto loading = model->history().loadNewest(false);
        QTRY_COMPARE(chat->waitingAtGate(), 1);
        QSignalSpy backend(model.get(), &ChatViewModel::backendChanged);
        model->setBackend(employee(QStringLiteral("a1"))); // equal: nobody is told
        QCOMPARE(backend.count(), 0);
        model->setBackend(employee(QStringLiteral("a9")));
        QCOMPARE(backend.count(), 1);
        chat->openGate();
        runTask(std::move(loading));
        QVERIFY(model->messages().isEmpty());
        QVERIFY(!model->history().historyLoaded());
    }

    // A team chat streams on its own path, heals by reloading its newest page, and
    // never asks for an employee's detail.
    void teamChat()
    {
        teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
        FakeTeamChat& team = *teamService;
        team.store(message(1, QStringLiteral("assistant")));
        team.setMembers(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("a7")},
                                               {QStringLiteral("name"), QStringLiteral("Nora")},
                                               {QStringLiteral("handle"), QStringLiteral("Nora-Growth")}}});
        model = makeModel(*f, *cache, time, ChatTest::team());
        QCOMPARE(model->backend().id(), QStringLiteral("team:growth"));
        QCOMPARE(model->streamPath(), QStringLiteral("api/v2/orchestrator-chat/growth/stream"));
        int reads = 0;
        model->setOnRead([&reads] { ++reads; });
        runTask(model->start());
        QCOMPARE(ids(model->messages()), QList<qint64>{1});
        QCOMPARE(reads, 1);
        QCOMPARE(requestCount(f->server, "POST", team.base() + "/read"), 1);
        QCOMPARE(model->rosterAgentIDs().value(QStringLiteral("handle:nora-growth")), QStringLiteral("a7"));
        QTRY_COMPARE(team.stream().openConnections(), 1);

        // A team send reloads the newest page, which replaces the optimistic copy.
        runTask(model->send(QStringLiteral("  go ")));
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, 2}));
        QCOMPARE(model->messages().last().content, QStringLiteral("go"));
        QVERIFY(model->isThinking());
        QCOMPARE(bodyOf(f->server.requests("POST", team.base()).back()),
                 (QJsonObject{{QStringLiteral("text"), QStringLiteral("go")}}));

        const int loads = requestCount(f->server, "GET", team.base());
        team.store(message(3, QStringLiteral("assistant")));
        QTRY_COMPARE(ids(model->messages()), (QList<qint64>{1, 2, 3}));
        QVERIFY(!model->isThinking());
        const auto pages = f->server.requests("GET", team.base());
        QVERIFY(int(pages.size()) > loads);
        QCOMPARE(pages.back().rawQuery(), std::string("limit=15"));
        for (const auto& r : f->server.requests())
            QVERIFY2(r.path != "/api/v2/custom-agents/growth", r.path.c_str());
    }
};

QTEST_GUILESS_MAIN(TestChatViewModel)
#include "tst_ChatViewModel.moc"
