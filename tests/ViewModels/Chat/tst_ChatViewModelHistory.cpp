// The chat model's history: how a newest page is reconciled with what is on screen,
// older pages and their gate, joined loads, and a team page's roster.

#include "ChatViewModelTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace ChatTest;

Q_DECLARE_METATYPE(QList<qint64>)

namespace {

std::string pageReply(const QList<qint64>& ids, int hasMore)
{
    QJsonArray messages;
    for (qint64 id : ids)
        messages.append(message(id, QStringLiteral("assistant")));
    QJsonObject reply{{QStringLiteral("messages"), messages}};
    if (hasMore >= 0)
        reply.insert(QStringLiteral("page"), QJsonObject{{QStringLiteral("has_more"), hasMore == 1}});
    return compact(reply);
}

} // namespace

class TestChatViewModelHistory : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::unique_ptr<LoopbackFixture>& f = bench.f;
    std::unique_ptr<FakeEmployeeChat>& chat = bench.chat;
    std::unique_ptr<FakeTeamChat>& teamService = bench.teamService;
    std::unique_ptr<ChatHistoryCache>& cache = bench.cache;
    FastTime& time = bench.time;
    std::unique_ptr<ChatViewModel>& model = bench.model;

    std::string chatPath() const { return chat->base() + "/chat"; }
    int olderRequests() const { return requestCount(f->server, "GET", chatPath(), "before"); }
    // A started chat over the service's messages 1..count (newest page: the last 50),
    // its stream in step.
    void openChatOf(qint64 count)
    {
        for (qint64 id = 1; id <= count; ++id)
            chat->store(message(id, id % 2 ? QStringLiteral("user") : QStringLiteral("assistant")));
        model = makeModel(*f, *cache, time);
        runTask(model->start());
        if (!QTest::qWaitFor([this] { return model->history().isInStep(); }, 5000))
            qWarning("the chat's stream did not catch up");
    }

private Q_SLOTS:
    void init() { bench.setUp(); }
    void cleanup() { bench.tearDown(); }

    // How a newest page meets the list on screen (negative identifiers: optimistic copies).
    void applyHistory_data()
    {
        QTest::addColumn<QList<qint64>>("present");
        QTest::addColumn<bool>("presentMore");
        QTest::addColumn<QList<qint64>>("page");
        QTest::addColumn<int>("pageMore"); // -1: no paging record
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::addColumn<bool>("more");
        using L = QList<qint64>;
        QTest::newRow("empty page empties the list") << L{5, 6, -1} << true << L{} << 1 << false << L{} << false;
        QTest::newRow("no more: exactly the page") << L{1, 2, 3, -1} << true << L{3, 4} << 0 << false << L{3, 4}
                                                   << false;
        QTest::newRow("more: older pages stay, their flag too") << L{1, 2, 3, -1} << false << L{3, 4} << 1 << false
                                                                << L{1, 2, 3, 4} << false;
        QTest::newRow("no record: older pages stay, their flag too") << L{1, 2, 3, -1} << true << L{3, 4} << -1
                                                                     << false << L{1, 2, 3, 4} << true;
        QTest::newRow("nothing older kept: the page's flag") << L{7, 8, -2} << false << L{5, 6} << 1 << false
                                                             << L{5, 6} << true;
        QTest::newRow("nothing kept and no record: no more") << L{-1} << true << L{5, 6} << -1 << false << L{5, 6}
                                                             << false;
        QTest::newRow("merge keeps all but the optimistic copies") << L{1, 2, -1, -2} << true << L{2, 3} << 0 << true
                                                                   << L{1, 2, 3} << true;
        QTest::newRow("merge of the same page changes nothing") << L{3, 4} << false << L{4, 3} << 1 << true
                                                                << L{3, 4} << false;
        QTest::newRow("page out of order is sorted") << L{} << false << L{9, 7, 8} << 0 << false << L{7, 8, 9}
                                                     << false;
        // A page that does not reach back to the newest message held may leave a run of
        // messages between them that paging (from the oldest one held) never fetches: the
        // page before it is asked for, and here the service has nothing older.
        QTest::newRow("a page that does not meet the list, nothing before it: the page alone")
            << L{1, 2, 3} << false << L{7, 8} << 1 << false << L{7, 8} << false;
        QTest::newRow("merged, a page that does not meet the list, nothing before it: the page alone")
            << L{1, 2, -1} << false << L{7, 8} << 1 << true << L{7, 8} << false;
    }
    void applyHistory()
    {
        QFETCH(QList<qint64>, present);
        QFETCH(bool, presentMore);
        QFETCH(QList<qint64>, page);
        QFETCH(int, pageMore);
        QFETCH(bool, merge);
        QFETCH(QList<qint64>, expected);
        QFETCH(bool, more);
        QList<ChatMessage> cached;
        for (qint64 id : present)
            if (id > 0)
                cached.append(decoded(message(id, QStringLiteral("assistant"))));
        cache->setMessages(QStringLiteral("a1"), cached);
        cache->setHasMore(QStringLiteral("a1"), presentMore);
        model = makeModel(*f, *cache, time);
        for (qint64 id : present)
            if (id < 0)
                model->ingest(decoded(message(id, QStringLiteral("user"))));
        QCOMPARE(model->history().hasMoreHistory(), presentMore);

        f->server.script("GET", chatPath(), {200, pageReply(page, pageMore)});
        const QList<qint64> before = ids(model->messages());
        QSignalSpy changed(model.get(), &ChatViewModel::messagesChanged);
        runTask(model->history().loadNewest(merge));
        QCOMPARE(ids(model->messages()), expected);
        QCOMPARE(changed.count(), before == expected ? 0 : 1);
        QCOMPARE(model->history().hasMoreHistory(), more);
        QCOMPARE(cache->touched(QStringLiteral("a1"))->hasMore, std::optional<bool>(more));
        QCOMPARE(ids(*cache->touched(QStringLiteral("a1"))->messages), expected);
        QVERIFY(model->history().historyLoaded());
        QVERIFY(model->history().historyReconciled());

        // The list is the one merges work on: a heal delta after it is taken in once.
        model->ingest(decoded(message(100, QStringLiteral("assistant"))));
        QCOMPARE(ids(model->messages()).count(100), 1);
    }

    // A chat reopened from the cache after new messages arrived shows one unbroken run:
    // older pages follow the newest one until they meet the cache, or past the bound the
    // newest pages alone; paging back then reaches every message of the chat.
    void reopenedCacheMeetsTheNewestPage_data()
    {
        QTest::addColumn<qint64>("serviceCount"); // the service holds 1..serviceCount
        QTest::addColumn<qint64>("cachedFrom");
        QTest::addColumn<qint64>("cachedTo");
        QTest::addColumn<bool>("cachedMore");
        QTest::addColumn<qint64>("shownFirst");
        QTest::newRow("more than a page arrived: pages back to the cache") << qint64(350) << qint64(151)
                                                                           << qint64(200) << true << qint64(151);
        const qint64 bound = qint64(ChatHistorySync::meetingPageLimit) * ChatHistorySync::employeePageSize;
        QTest::newRow("more than the bound arrived: the newest pages alone")
            << 200 + bound + 50 << qint64(151) << qint64(200) << true << qint64(251);
        QTest::newRow("a short chat's nothing-older flag hides no gap") << qint64(110) << qint64(1) << qint64(10)
                                                                        << false << qint64(1);
        QTest::newRow("the page reaches into the cache: the cache stays below it")
            << qint64(220) << qint64(151) << qint64(200) << true << qint64(151);
    }
    void reopenedCacheMeetsTheNewestPage()
    {
        QFETCH(qint64, serviceCount);
        QFETCH(qint64, cachedFrom);
        QFETCH(qint64, cachedTo);
        QFETCH(bool, cachedMore);
        QFETCH(qint64, shownFirst);
        const auto of = [](qint64 id) {
            return message(id, id % 2 ? QStringLiteral("user") : QStringLiteral("assistant"));
        };
        QList<ChatMessage> cached;
        for (qint64 id = cachedFrom; id <= cachedTo; ++id)
            cached.append(decoded(of(id)));
        cache->setMessages(QStringLiteral("a1"), cached);
        cache->setHasMore(QStringLiteral("a1"), cachedMore);
        for (qint64 id = 1; id <= serviceCount; ++id)
            chat->store(of(id));

        model = makeModel(*f, *cache, time);
        runTask(model->start());
        QList<qint64> shown;
        for (qint64 id = shownFirst; id <= serviceCount; ++id)
            shown.append(id);
        QCOMPARE(ids(model->messages()), shown);
        QCOMPARE(model->history().hasMoreHistory(), shownFirst > 1);
        const auto entry = cache->touched(QStringLiteral("a1"));
        QCOMPARE(ids(*entry->messages), shown.mid(std::max<qsizetype>(0, shown.size() - 50)));
        QCOMPARE(entry->hasMore, std::optional<bool>(true)); // the cache keeps a tail of what is shown

        // Paging back fills everything in, with nothing left out.
        while (model->history().hasMoreHistory())
            QVERIFY(runTask(model->history().loadOlder()));
        QList<qint64> all;
        for (qint64 id = 1; id <= serviceCount; ++id)
            all.append(id);
        QCOMPARE(ids(model->messages()), all);
    }

    // A merged page does not shorten a step that was fetched in full; a shortened copy on
    // screen is replaced.
    void mergeKeepsExpandedSteps_data()
    {
        QTest::addColumn<bool>("presentShortened");
        QTest::addColumn<QString>("content");
        QTest::newRow("full copy stays") << false << QStringLiteral("full text");
        QTest::newRow("shortened copy is replaced") << true << QStringLiteral("short…");
    }
    void mergeKeepsExpandedSteps()
    {
        QFETCH(bool, presentShortened);
        QFETCH(QString, content);
        const QJsonObject shortened{{QStringLiteral("_truncated"), true}};
        cache->setMessages(QStringLiteral("a1"),
                           {decoded(message(5, QStringLiteral("step"), presentShortened ? QStringLiteral("old…") : QStringLiteral("full text"),
                                            presentShortened ? shortened : QJsonObject{}))});
        model = makeModel(*f, *cache, time);
        f->server.script("GET", chatPath(),
                         {200, compact({{QStringLiteral("messages"),
                                         QJsonArray{message(5, QStringLiteral("step"), QStringLiteral("short…"), shortened)}}})});
        runTask(model->history().loadNewest(true));
        QCOMPARE(model->messages().size(), 1);
        QCOMPARE(model->messages().first().content, content);
        // A step that comes only with a page is not fetched in full.
        QTest::qWait(50);
        QVERIFY(f->server.requests("GET", chat->base() + "/chat/step/5").empty());
    }

    // A load in flight is joined: one request, whatever the second call's merge flag.
    void loadsAreJoined()
    {
        chat->seed({message(1, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        chat->closeGate();
        auto first = model->history().loadNewest(false);
        QTRY_COMPARE(chat->waitingAtGate(), 1);
        auto second = model->history().loadNewest(true);
        QTest::qWait(50);
        chat->openGate();
        runTask(std::move(second));
        runTask(std::move(first));
        QCOMPARE(requestCount(f->server, "GET", chatPath()), 1);
        QCOMPARE(ids(model->messages()), QList<qint64>{1});

        // Once done, the next call loads again.
        runTask(model->history().loadNewest(true));
        QCOMPARE(requestCount(f->server, "GET", chatPath()), 2);
    }

    // Older pages: one at a time, never the same page twice, until the service has no more.
    void olderPages()
    {
        openChatOf(120);
        QCOMPARE(ids(model->messages()).first(), qint64(71));
        QVERIFY(model->history().hasMoreHistory());

        auto first = model->history().loadOlder();
        QVERIFY(model->history().isLoadingOlder());
        QCOMPARE(runTask(model->history().loadOlder()), false); // the second call in a row
        QCOMPARE(runTask(std::move(first)), true);
        QVERIFY(!model->history().isLoadingOlder());
        QCOMPARE(olderRequests(), 1);
        const auto older = f->server.requests("GET", chatPath()).back();
        QCOMPARE(older.rawQuery(), std::string("before=71&limit=50"));
        QCOMPARE(model->messages().size(), 100);
        QVERIFY(model->history().hasMoreHistory());

        QCOMPARE(runTask(model->history().loadOlder()), true);
        QCOMPARE(model->messages().size(), 120);
        QCOMPARE(ids(model->messages()).first(), qint64(1));
        QVERIFY(!model->history().hasMoreHistory());
        QCOMPARE(cache->touched(QStringLiteral("a1"))->messages->size(), 50); // the cache keeps the newest
        QCOMPARE(runTask(model->history().loadOlder()), false);
        QCOMPARE(olderRequests(), 2);
    }

    // A page that brings nothing new closes that cursor until the list changes; a failed
    // one leaves it open; a page without a paging record ends paging.
    void olderPageGate()
    {
        openChatOf(60);
        QVERIFY(model->history().hasMoreHistory());
        f->server.script("GET", chatPath(), {200, pageReply({20, 30}, 1)}); // all already shown
        const qint64 version = model->messagesVersion();
        QCOMPARE(runTask(model->history().loadOlder()), true);
        QCOMPARE(model->messagesVersion(), version);
        QCOMPARE(runTask(model->history().loadOlder()), false);
        QCOMPARE(olderRequests(), 1);

        // A failure shows and lets the same cursor be tried again.
        model->ingest(decoded(message(5, QStringLiteral("assistant")))); // the list changes
        f->server.script("GET", chatPath(), {500, errorBody("Could not read the history.")});
        QCOMPARE(runTask(model->history().loadOlder()), false);
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Could not read the history.")));
        QVERIFY(!model->history().isLoadingOlder());
        f->server.script("GET", chatPath(), {200, pageReply({3, 4}, -1)});
        QCOMPARE(runTask(model->history().loadOlder()), true);
        QCOMPARE(olderRequests(), 3);
        QCOMPARE(ids(model->messages()).mid(0, 3), (QList<qint64>{3, 4, 5}));
        QVERIFY(!model->history().hasMoreHistory());
    }

    // Only optimistic copies: there is no cursor to page from.
    void noCursorWithoutServiceMessages()
    {
        cache->setMessages(QStringLiteral("a1"), {});
        cache->setHasMore(QStringLiteral("a1"), true);
        model = makeModel(*f, *cache, time);
        model->ingest(decoded(message(-1, QStringLiteral("user"))));
        QVERIFY(model->history().hasMoreHistory());
        QCOMPARE(runTask(model->history().loadOlder()), false);
        QVERIFY(f->server.requests().empty());
    }

    // A page that comes back after the chat stopped changes nothing, not even the state
    // of a newer load.
    void olderPageAfterStop()
    {
        openChatOf(120);
        chat->closeGate();
        auto old = model->history().loadOlder();
        QTRY_COMPARE(chat->waitingAtGate(), 1);
        model->stop();
        QVERIFY(!model->history().isLoadingOlder());
        auto newer = model->history().loadOlder();
        QVERIFY(model->history().isLoadingOlder());
        QCOMPARE(runTask(std::move(old)), false);
        QVERIFY(model->history().isLoadingOlder());
        QCOMPARE(runTask(model->history().loadOlder()), false); // the newer one is still out
        QCOMPARE(model->messages().size(), 50);
        chat->openGate();
        QCOMPARE(runTask(std::move(newer)), true);
        QVERIFY(!model->history().isLoadingOlder());
        QCOMPARE(model->messages().size(), 100);
        QCOMPARE(olderRequests(), 2);
    }

    // A team page gives the roster maps, and the cache keeps two of them.
    void teamRoster()
    {
        teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
        const auto member = [](const char* id, const char* name, const char* key, const char* value) {
            QJsonObject m{{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("name"), QString::fromLatin1(name)}};
            if (key)
                m.insert(QString::fromLatin1(key), QString::fromLatin1(value));
            return m;
        };
        QJsonObject nora = member("A1", "Nora", "handle", "Nora-G");
        nora.insert(QStringLiteral("avatar_url"), QStringLiteral("https://x/nora.png"));
        teamService->setMembers(QJsonArray{nora, member("B2", "Leo", "slug", "Leo-Growth"),
                                           member("C3", "Vera", "handle", ""), member("D4", "Otto", nullptr, nullptr)});
        model = makeModel(*f, *cache, time, team());
        runTask(model->start());
        QTRY_VERIFY(model->history().isInStep()); // the stream's first "ready" has caught up
        const QMap<QString, QString> roster{{"nora-g", "https://x/nora.png"}, {"leo-growth", ""}, {"", ""}};
        const QMap<QString, QString> aliases{{"id:a1", "nora-g"}, {"name:nora", "nora-g"},
                                             {"id:b2", "leo-growth"}, {"name:leo", "leo-growth"}};
        const QMap<QString, QString> agentIDs{{"id:a1", "A1"}, {"name:nora", "A1"}, {"handle:nora-g", "A1"},
                                              {"id:b2", "B2"}, {"name:leo", "B2"}, {"handle:leo-growth", "B2"},
                                              {"id:c3", "C3"}, {"name:vera", "C3"},
                                              {"id:d4", "D4"}, {"name:otto", "D4"}};
        QCOMPARE(model->roster(), roster);
        QCOMPARE(model->rosterAliases(), aliases);
        QCOMPARE(model->rosterAgentIDs(), agentIDs);
        const auto entry = cache->touched(QStringLiteral("team:growth"));
        QCOMPARE(*entry->roster, roster);
        QCOMPARE(*entry->rosterIDs, agentIDs);

        // Reopening restores two of the maps before the service answers.
        auto reopened = makeModel(*f, *cache, time, team());
        QCOMPARE(reopened->roster(), roster);
        QCOMPARE(reopened->rosterAgentIDs(), agentIDs);
        QVERIFY(reopened->rosterAliases().isEmpty());

        teamService->setMembers({});
        runTask(model->history().loadNewest(true));
        QVERIFY(model->roster().isEmpty());
        QVERIFY(model->rosterAliases().isEmpty());
        QVERIFY(model->rosterAgentIDs().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChatViewModelHistory)
#include "tst_ChatViewModelHistory.moc"
