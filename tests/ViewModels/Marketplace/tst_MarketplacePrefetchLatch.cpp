/*
 * Feeds runs of strip positions to a MarketplacePrefetchLatch and checks which reports start a
 * request. Each row pairs the tops with the expected answers, and one latch takes the whole row,
 * because its memory between reports is what is tested.
 */
#include "ViewModels/Marketplace/MarketplacePrefetchLatch.h"

#include <QTest>

#include <cmath>
#include <limits>


class TestMarketplacePrefetchLatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A run of reports against a visible height of 600: which of them start a request.
    void startsOnlyOnEntering_data()
    {
        QTest::addColumn<QList<double>>("tops"); // NaN: no strip shown
        QTest::addColumn<QList<bool>>("starts");
        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("exactly 240 below the bottom is near") << QList<double>{840} << QList<bool>{true};
        QTest::newRow("240.5 below is not") << QList<double>{840.5} << QList<bool>{false};
        QTest::newRow("above the visible top is near too") << QList<double>{-300} << QList<bool>{true};
        // The zone ends at 600 + 240 = 840. So 900 is outside, 800 enters and starts, and 839 is
        // still inside.
        QTest::newRow("moving inside the zone repeats nothing")
            << QList<double>{900, 800, 500, 120, 839} << QList<bool>{false, true, false, false, false};
        // 841 is just outside and re-arms the latch, so 840 starts again.
        QTest::newRow("leaving and coming back asks again")
            << QList<double>{700, 1200, 700, 841, 840} << QList<bool>{true, false, true, false, true};
        QTest::newRow("the strip going away re-arms it")
            << QList<double>{300, none, 300} << QList<bool>{true, false, true};
        QTest::newRow("a strip at infinity is far") << QList<double>{std::numeric_limits<double>::infinity()}
                                                    << QList<bool>{false};
    }
    void startsOnlyOnEntering()
    {
        QFETCH(QList<double>, tops);
        QFETCH(QList<bool>, starts);
        MarketplacePrefetchLatch latch;
        QList<bool> started;
        // NaN equals nothing, itself included, hence isnan() to find the marker.
        for (double top : tops)
            started.append(latch.report(std::isnan(top) ? std::nullopt : std::optional<double>(top), 600));
        QCOMPARE(started, starts);
    }
};

QTEST_GUILESS_MAIN(TestMarketplacePrefetchLatch)
#include "tst_MarketplacePrefetchLatch.moc"
