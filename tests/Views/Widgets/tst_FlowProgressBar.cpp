// The asymptotic progress bar of long flows, on a clock the test sets.

#include "Views/Widgets/FlowProgressBar.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

const QDateTime start(QDate(2026, 3, 7), QTime(9, 30), QTimeZone::utc());

} // namespace

class TestFlowProgressBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fraction_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("target");
        QTest::addColumn<std::optional<QDateTime>>("since");
        QTest::addColumn<bool>("done");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<double>("shown");
        const std::optional<QDateTime> none;
        const std::optional<QDateTime> since = start;
        QTest::newRow("no start rests at the base") << 0.25 << 0.5 << none << false << qint64(60000) << 0.25;
        QTest::newRow("done is full") << 0.25 << 0.5 << since << true << qint64(1000) << 1.0;
        QTest::newRow("done without a start is full") << 0.0 << 0.25 << none << true << qint64(0) << 1.0;
        QTest::newRow("just started") << 0.25 << 0.5 << since << false << qint64(0) << 0.25;
        // One time constant covers 1 − 1/e of the way.
        QTest::newRow("one tau") << 0.25 << 0.5 << since << false << qint64(6000) << 0.25 + 0.25 * (1 - std::exp(-1.0));
        QTest::newRow("long after, capped below the target")
            << 0.25 << 0.5 << since << false << qint64(600000) << 0.48;
        QTest::newRow("a start in the future counts as now") << 0.5 << 0.75 << since << false << qint64(-5000) << 0.5;
    }
    void fraction()
    {
        QFETCH(double, base);
        QFETCH(double, target);
        QFETCH(std::optional<QDateTime>, since);
        QFETCH(bool, done);
        QFETCH(qint64, elapsedMs);
        QFETCH(double, shown);
        const QDateTime now = start.addMSecs(elapsedMs);
        QCOMPARE(FlowProgressBar::fraction(base, target, since, 6, done, now), shown);

        // The widget shows the same on its own clock, as a rounded percentage.
        FlowProgressBar bar;
        bar.setClock([now] { return now; });
        bar.setRange(base, target);
        bar.setTau(6);
        bar.setSince(since);
        bar.setDone(done);
        QCOMPARE(bar.currentFraction(), shown);
        QCOMPARE(bar.percentText(), QString::number(qRound64(shown * 100)) + QLatin1Char('%'));
    }

    // Frames run only while the bar is on screen and moving.
    void redrawsOnlyWhileMoving()
    {
        FlowProgressBar bar;
        bar.setSince(start);
        QVERIFY(!bar.isAnimating());
        bar.show();
        QVERIFY(bar.isAnimating());
        bar.setDone(true);
        QVERIFY(!bar.isAnimating());
        bar.setDone(false);
        bar.setSince(std::nullopt);
        QVERIFY(!bar.isAnimating());
        bar.setSince(start);
        bar.hide();
        QVERIFY(!bar.isAnimating());
    }

};

QTEST_MAIN(TestFlowProgressBar)
#include "tst_FlowProgressBar.moc"
