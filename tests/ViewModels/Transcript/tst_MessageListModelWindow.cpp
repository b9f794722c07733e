// The message list's render window and older history (window sizes, the background
// prefetch's conditions, the throttled automatic reveal, the trim) and its tail scrolling
// (merged once per turn, explicit before automatic, the window reset), against a fake
// employee's chat on the loopback server.

#include "App/Shell/TranscriptWiring.h"
#include "ViewModels/Transcript/MessageListModel.h"

#include "ChatViewModelTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace ChatTest;

Q_DECLARE_METATYPE(QList<int>)

class TestMessageListModelWindow : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::unique_ptr<MessageListModel> list;

    int olderRequests() const { return requestCount(bench.f->server, "GET", bench.chat->base() + "/chat", "before"); }
    // A started chat over the service's messages 1..count (`made(id)`, else the owner and
    // the employee by turns): its newest 50 are loaded.
    void openChatOf(qint64 count, const std::function<QJsonObject(qint64)>& made = {})
    {
        for (qint64 id = 1; id <= count; ++id)
            bench.chat->store(made ? made(id) : message(id, id % 2 ? QStringLiteral("user") : QStringLiteral("assistant")));
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        list = std::make_unique<MessageListModel>(*bench.model, transcriptServices(*bench.f->client));
        runTask(bench.model->start());
        QCOMPARE(bench.model->messages().size(), qsizetype(std::min<qint64>(count, 50)));
        // What a test pushes goes out over the stream only once the stream is connected;
        // pushed before, it would come back through a catch-up load instead.
        QTRY_COMPARE(bench.chat->stream().openConnections(), 1);
        QTRY_VERIFY(bench.model->history().isInStep()); // the stream's first "ready" has caught up
    }
    // The transcript's measurement: the content's end lies `gap` below the viewport's bottom.
    void measureGap(double gap, double viewport = 700)
    {
        list->applyMeasurement(ScrollMetrics{5000, 5000 + viewport + gap}, viewport);
    }
    void advanceClock(std::chrono::milliseconds by) { *bench.time.offset += by; }

private Q_SLOTS:
    void init() { bench.setUp(); }
    void cleanup()
    {
        if (list)
            list->leave();
        drainEvents();
        list.reset();
        bench.tearDown();
    }

    void baseWindowByChatKind()
    {
        openChatOf(100);
        QCOMPARE(list->renderWindow(), 24);
        QCOMPARE(list->rows().size(), 24);
        QVERIFY(list->hasEarlierRows());
        auto teamModel = makeModel(*bench.f, *bench.cache, bench.time, team());
        MessageListModel teamList(*teamModel, transcriptServices(*bench.f->client));
        QCOMPARE(teamList.renderWindow(), 12);
    }

    // The conditions in their order; the first that fails keeps the page where it is.
    void prefetchConditions_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("starts");

        QTest::newRow("all hold") << QString() << 2400.0 << 38 << true;
        QTest::newRow("hidden rows may be negative") << QString() << 0.0 << 500 << true;
        QTest::newRow("first page not loaded") << QStringLiteral("history") << 0.0 << 50 << false;
        QTest::newRow("a load of this screen runs") << QStringLiteral("own load") << 0.0 << 50 << false;
        QTest::newRow("nothing more on the service") << QStringLiteral("no more") << 0.0 << 50 << false;
        QTest::newRow("a load elsewhere") << QStringLiteral("loading older") << 0.0 << 50 << false;
        QTest::newRow("too far below the top") << QString() << 2400.5 << 50 << false;
        QTest::newRow("not a number") << QString() << std::numeric_limits<double>::quiet_NaN() << 50 << false;
        QTest::newRow("more than 12 hidden") << QString() << 0.0 << 37 << false;
    }
    void prefetchConditions()
    {
        QFETCH(QString, failing);
        QFETCH(double, distance);
        QFETCH(int, window);
        QFETCH(bool, starts);
        if (failing == QLatin1String("history")) {
            for (qint64 id = 1; id <= 100; ++id)
                bench.chat->store(message(id, QStringLiteral("assistant")));
            bench.model = makeModel(*bench.f, *bench.cache, bench.time);
            list = std::make_unique<MessageListModel>(*bench.model, transcriptServices(*bench.f->client));
        } else {
            openChatOf(failing == QLatin1String("no more") ? 50 : 100);
        }
        list->setRenderWindow(window);
        measureGap(500); // away from the bottom: an arriving page trims nothing
        // The loads started before the one asked for wait at the service until the end.
        bench.chat->closeGate();
        int expected = starts ? 1 : 0;
        if (failing == QLatin1String("own load")) {
            QVERIFY(list->prefetchOlderIfNeeded(0));
            ++expected;
        }
        std::optional<QCoro::Task<bool>> elsewhere;
        if (failing == QLatin1String("loading older")) {
            elsewhere.emplace(bench.model->history().loadOlder());
            ++expected;
        }
        QCOMPARE(list->prefetchOlderIfNeeded(distance), starts);
        QTRY_COMPARE(bench.chat->waitingAtGate(), expected);
        bench.chat->openGate();
        QTRY_VERIFY(!list->isLoadingOlderHere() && !bench.model->history().isLoadingOlder());
        QCOMPARE(olderRequests(), expected);
        // A prefetch changes neither the window nor the drawn rows.
        QCOMPARE(list->renderWindow(), window);
    }

    // The reveal is quiet for the first second and then at most every 0.3 s.
    void automaticRevealIsThrottled()
    {
        // The quiet second counts from the list's making; the opening's own steps take real
        // time (much of it under the sanitizers), which must not count.
        bench.time.freeze();
        openChatOf(50); // nothing older on the service: no fetch gets in the way
        const auto revealAt = [this](std::chrono::milliseconds after) {
            advanceClock(after);
            const int before = list->renderWindow();
            list->autoLoadEarlier();
            return list->renderWindow() != before;
        };
        QVERIFY(!revealAt(std::chrono::milliseconds(900)));
        QVERIFY(revealAt(std::chrono::milliseconds(200)));  // 1.1 s after opening
        QVERIFY(!revealAt(std::chrono::milliseconds(250)));  // 0.25 s after the last
        QVERIFY(revealAt(std::chrono::milliseconds(100)));  // 0.35 s after the last
        QCOMPARE(list->renderWindow(), 24 + 16 + 10);
    }

    // Every loaded row shown: the earlier button fetches a page and reveals a step of it,
    // holding its slot for the list's 30 ms settling (asked of the injected sleep).
    void revealLoadsAnOlderPage()
    {
        openChatOf(120);
        list->setRenderWindow(50);
        list->triggerEarlier();
        QVERIFY(list->isLoadingOlderHere());
        QTRY_VERIFY(!list->isLoadingOlderHere());
        QCOMPARE(bench.model->messages().size(), 100);
        QCOMPARE(list->renderWindow(), 50 + 16);
        QCOMPARE(bench.time.count(std::chrono::milliseconds(30)), 1);
    }

    // An older page whose newest messages are work steps going on in the steps drawn first:
    // the run is one row again, under its new first step, beside the page's rows; every
    // row that was drawn and did not change keeps its inputs (the same object), and the
    // rows read as a list built from nothing reads them.
    void anOlderPageMakesOnlyItsRowsAndTheSeam()
    {
        openChatOf(100, [](qint64 id) {
            if (id >= 48 && id <= 53)
                return message(id, QStringLiteral("step"), QStringLiteral("Working"));
            return message(id, id % 2 ? QStringLiteral("user") : QStringLiteral("assistant"));
        });
        list->setRenderWindow(1000);
        measureGap(5000); // reading older rows: the window stays as it is
        QCOMPARE(list->rows().constFirst().kind(), ChatRowItem::Kind::stepGroup);
        QCOMPARE(list->rows().constFirst().scrollId(), 51);
        QHash<qint64, std::shared_ptr<const ChatRowCellInputs>> before;
        for (qsizetype i = 0; i < list->rows().size(); ++i)
            before.insert(list->rows().at(i).scrollId(), list->cells().at(i));

        QSignalSpy changed(list.get(), &MessageListModel::rowsChanged);
        QVERIFY(runTask(bench.model->history().loadOlder()));
        QCOMPARE(bench.model->messages().size(), 100);
        QVERIFY(std::any_of(changed.cbegin(), changed.cend(),
                            [](const QList<QVariant>& args) { return args.at(0).value<qsizetype>() == 0; }));

        MessageListModel fresh(*bench.model, transcriptServices(*bench.f->client));
        fresh.setRenderWindow(1000);
        QCOMPARE(list->rows(), fresh.rows());
        QCOMPARE(list->separators(), fresh.separators());
        const ChatRowItem& run = list->rows().at(47);
        QCOMPARE(run.scrollId(), 48);
        QCOMPARE(run.group()->last.id, 53);
        for (qsizetype i = 0; i < list->rows().size(); ++i) {
            const qint64 id = list->rows().at(i).scrollId();
            QVERIFY(*list->cells().at(i) == *fresh.cells().at(i));
            if (id > 53)
                QVERIFY2(list->cells().at(i) == before.value(id), qPrintable(QString::number(id)));
            else
                QVERIFY2(!before.contains(id), qPrintable(QString::number(id)));
        }
    }

    // Leaving during the fetch: the page still arrives in the chat model, but the window
    // stays as it was.
    void leavingDropsTheReveal()
    {
        openChatOf(120);
        list->setRenderWindow(50);
        measureGap(500);
        list->triggerEarlier();
        list->leave();
        QVERIFY(!list->isLoadingOlderHere());
        QTRY_VERIFY(!bench.model->history().isLoadingOlder());
        drainEvents();
        QCOMPARE(list->renderWindow(), 50);
    }

    void trim_data()
    {
        QTest::addColumn<double>("gap");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("after");

        QTest::newRow("near the bottom: back to the base") << 80.0 << false << 60 << 24;
        QTest::newRow("reading older rows") << 81.0 << false << 60 << 60;
        QTest::newRow("a load runs") << 0.0 << true << 60 << 60;
        QTest::newRow("already at the base") << 0.0 << false << 24 << 24;
    }
    void trim()
    {
        QFETCH(double, gap);
        QFETCH(bool, loading);
        QFETCH(int, window);
        QFETCH(int, after);
        openChatOf(100);
        list->setRenderWindow(window);
        measureGap(gap);
        if (loading) {
            bench.chat->closeGate(); // the page waits at the service until the end
            QVERIFY(list->prefetchOlderIfNeeded(0));
        }
        bench.chat->push(message(101, QStringLiteral("assistant")));
        QTRY_COMPARE(bench.model->messages().size(), 51);
        QCOMPARE(list->renderWindow(), after);
        bench.chat->openGate();
        QTRY_VERIFY(!list->isLoadingOlderHere());
    }

    void nearBottomFollowsTheGap()
    {
        openChatOf(10);
        QSignalSpy changed(list.get(), &MessageListModel::isNearBottomChanged);
        measureGap(80);
        QVERIFY(list->isNearBottom());
        measureGap(81);
        QVERIFY(!list->isNearBottom());
        QCOMPARE(list->scrollBar().bottomGap(), 81.0);
        measureGap(10);
        QVERIFY(list->isNearBottom());
        QCOMPARE(changed.count(), 2);
    }

    // Requests of one turn → the scrolls carried out (1 animated, 0 at once) and the window.
    void tailScroll_data()
    {
        QTest::addColumn<QList<int>>("reasons"); // 0 automatic, 1 explicit
        QTest::addColumn<double>("gap");
        QTest::addColumn<int>("window");
        QTest::addColumn<QList<int>>("scrolls");
        QTest::addColumn<int>("windowAfter");

        QTest::newRow("ten automatic: one instant scroll") << QList<int>(10, 0) << 50.0 << 24 << QList<int>{0} << 24;
        QTest::newRow("automatic away from the bottom") << QList<int>{0} << 300.0 << 24 << QList<int>{} << 24;
        QTest::newRow("automatic at the bottom") << QList<int>{0} << 2.0 << 24 << QList<int>{} << 24;
        QTest::newRow("automatic and explicit: one explicit") << QList<int>{0, 1} << 50.0 << 24 << QList<int>{1} << 24;
        QTest::newRow("explicit within a screen: animated") << QList<int>{1} << 200.0 << 24 << QList<int>{1} << 24;
        QTest::newRow("explicit from far: at once") << QList<int>{1} << 2000.0 << 24 << QList<int>{0} << 24;
        QTest::newRow("explicit at the bottom") << QList<int>{1} << 2.0 << 24 << QList<int>{} << 24;
        QTest::newRow("explicit from a grown window: reset")
            << QList<int>{1} << 5000.0 << 60 << QList<int>{0, 0, 0} << 24;
    }
    void tailScroll()
    {
        QFETCH(QList<int>, reasons);
        QFETCH(double, gap);
        QFETCH(int, window);
        QFETCH(QList<int>, scrolls);
        QFETCH(int, windowAfter);
        openChatOf(100);
        list->setRenderWindow(window);
        measureGap(gap);
        QSignalSpy spy(list.get(), &MessageListModel::scrollToBottomRequested);
        for (int reason : reasons)
            list->requestTailScroll(ChatTailScrollReason(reason), 700);
        QCOMPARE(spy.count(), 0); // nothing before the turn ends
        drainEvents();
        QList<int> seen;
        for (const QList<QVariant>& args : spy)
            seen.append(args.at(0).toBool() ? 1 : 0);
        QCOMPARE(seen, scrolls);
        QCOMPARE(list->renderWindow(), windowAfter);
        QVERIFY(!list->tailScroll().running);
    }

    // A load in flight keeps a grown window: the explicit scroll goes the long way.
    void explicitScrollKeepsTheWindowWhileLoading()
    {
        openChatOf(100);
        list->setRenderWindow(60);
        bench.chat->closeGate();
        QVERIFY(list->prefetchOlderIfNeeded(0));
        measureGap(500);
        QSignalSpy spy(list.get(), &MessageListModel::scrollToBottomRequested);
        list->jumpToLatest();
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true); // within a screen: animated
        QCOMPARE(list->renderWindow(), 60);
        bench.chat->openGate();
        QTRY_VERIFY(!list->isLoadingOlderHere());
    }

    // A send asks for an explicit scroll; leaving before the turn ends performs none.
    void sendScrollsAndLeavingCancels()
    {
        openChatOf(100);
        measureGap(3000);
        QSignalSpy spy(list.get(), &MessageListModel::scrollToBottomRequested);
        auto sending = bench.model->sendQuick(QStringLiteral("hello"));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false); // far away: at once

        list->jumpToLatest();
        list->leave();
        drainEvents();
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestMessageListModelWindow)
#include "tst_MessageListModelWindow.moc"
