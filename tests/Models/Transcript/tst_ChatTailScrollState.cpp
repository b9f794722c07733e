/*
 * Checks how scroll requests made within one turn collapse into a single request, and that
 * cancelling discards it. The table-driven test feeds reason and nearness pairs through merge in
 * order, takes the result, compares it with the row and then takes again to see that nothing is
 * left. The other test cancels a state that is running with a request pending.
 */
#include "Models/Transcript/ChatTailScrollState.h"

#include <QTest>

using R = ChatTailScrollReason;

Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(QList<bool>)

class TestChatTailScrollState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Requests in one turn (reason, near the bottom): the one request carried out.
    void merge_data()
    {
        QTest::addColumn<QList<int>>("reasons");
        QTest::addColumn<QList<bool>>("near");
        QTest::addColumn<int>("reason"); // -1: nothing pending
        QTest::addColumn<bool>("automaticAllowed");

        QTest::newRow("automatic near the bottom") << QList<int>{0} << QList<bool>{true} << 0 << true;
        QTest::newRow("automatic away from the bottom is dropped") << QList<int>{0} << QList<bool>{false} << -1 << false;
        QTest::newRow("explicit away from the bottom") << QList<int>{1} << QList<bool>{false} << 1 << false;
        QTest::newRow("automatic then explicit") << QList<int>{0, 1} << QList<bool>{true, true} << 1 << true;
        QTest::newRow("explicit then automatic stays explicit") << QList<int>{1, 0} << QList<bool>{false, true} << 1 << true;
        QTest::newRow("ten automatic: one") << QList<int>(10, 0) << QList<bool>(10, true) << 0 << true;
        QTest::newRow("allowed once near stays allowed") << QList<int>{0, 0} << QList<bool>{true, false} << 0 << true;
    }
    void merge()
    {
        QFETCH(QList<int>, reasons);
        QFETCH(QList<bool>, near);
        QFETCH(int, reason);
        QFETCH(bool, automaticAllowed);
        ChatTailScrollState state;
        // Request i carries height 100 + i, so the height in the result tells which request
        // supplied it.
        for (qsizetype i = 0; i < reasons.size(); ++i)
            state.merge(R(reasons.at(i)), near.at(i), 100.0 + double(i));
        const std::optional<ChatTailScrollRequest> request = state.take();
        QCOMPARE(request.has_value(), reason >= 0);
        if (!request)
            return;
        QCOMPARE(int(request->reason), reason);
        QCOMPARE(request->automaticAllowed, automaticAllowed);
        // The height of the latest request that counted.
        qsizetype latest = reasons.size() - 1;
        // Steps back over automatic requests away from the bottom, which leave the height alone:
        // reasons {0, 0} with near {true, false} go from index 1 to 0 and expect 100. No lower
        // bound is needed, since a list of nothing but such requests leaves none pending and has
        // returned above.
        while (reasons.at(latest) == 0 && !near.at(latest))
            --latest;
        QCOMPARE(request->viewportHeight, 100.0 + double(latest));
        QVERIFY(!state.take()); // taken: nothing pending
    }

    void cancelDropsWhatIsPending()
    {
        ChatTailScrollState state;
        state.running = true;
        state.merge(R::explicit_, false, 700);
        const quint64 generation = state.generation;
        state.cancel();
        QVERIFY(!state.running);
        QVERIFY(!state.take());
        QVERIFY(state.generation != generation);
    }
};

QTEST_GUILESS_MAIN(TestChatTailScrollState)
#include "tst_ChatTailScrollState.moc"
