// The asymptotic progress bar of long flows, on a clock the test sets.

#include "Views/Widgets/FlowProgressBar.h"

#include <QTest>

#include <cmath>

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

    // The step from 20 % toward 60 % with a time constant of 6 s, as the percentage reads.
    void percentages_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("target");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("percent");
        QTest::newRow("at the start") << 0.2 << 0.6 << qint64(0) << "20%";
        QTest::newRow("after one tau") << 0.2 << 0.6 << qint64(6000) << "45%";
        QTest::newRow("after a minute") << 0.2 << 0.6 << qint64(60000) << "58%";
        QTest::newRow("long after, still there") << 0.2 << 0.6 << qint64(3600000) << "58%";
        QTest::newRow("a target at the base: just below it at once") << 0.5 << 0.5 << qint64(0) << "48%";
    }
    void percentages()
    {
        QFETCH(double, base);
        QFETCH(double, target);
        QFETCH(qint64, elapsedMs);
        const QDateTime now = start.addMSecs(elapsedMs);
        FlowProgressBar bar;
        bar.setClock([now] { return now; });
        bar.setRange(base, target);
        bar.setTau(6);
        bar.setSince(start);
        QTEST(bar.percentText(), "percent");
    }

    // A time constant of 0 or one that is no number still draws a fraction within 0…1.
    void oddTimeConstants_data()
    {
        QTest::addColumn<double>("tau");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("not a number") << std::nan("");
        QTest::newRow("below zero") << -3.0;
    }
    void oddTimeConstants()
    {
        QFETCH(double, tau);
        for (qint64 elapsed : {qint64(0), qint64(5000)}) {
            const double shown = FlowProgressBar::fraction(0.2, 0.6, start, tau, false, start.addMSecs(elapsed));
            QVERIFY2(shown >= 0 && shown <= 1, qPrintable(QString::number(shown)));
        }
        FlowProgressBar bar;
        bar.setTau(tau);
        bar.setRange(0.2, 0.6);
        bar.setSince(start);
        bar.resize(300, bar.sizeHint().height());
        bar.grab(); // draws without failing
        QVERIFY(bar.drawnFraction() >= 0 && bar.drawnFraction() <= 1);
    }

    // The fill is 8 points wide at least, also at 0, and never wider than its track.
    void fillWidth_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("width");
        QTest::newRow("nothing yet") << 0.0 << 8.0;
        QTest::newRow("a sliver") << 0.01 << 8.0;
        QTest::newRow("a quarter") << 0.25 << 100.0;
        QTest::newRow("full") << 1.0 << 400.0;
        QTest::newRow("past full") << 1.5 << 400.0;
        QTest::newRow("below zero") << -0.2 << 8.0;
        QTest::newRow("not a number") << std::nan("") << 8.0;
    }
    void fillWidth()
    {
        QFETCH(double, fraction);
        QTEST(FlowProgressBar::fillWidth(400, fraction), "width");
    }

    // A new fraction is reached by easing over a quarter of a second, not at once.
    void theFillEases()
    {
        FlowProgressBar bar;
        bar.setRange(0.2, 0.6);
        bar.show();
        QCOMPARE(bar.drawnFraction(), 0.2);
        bar.setDone(true);
        QVERIFY(bar.drawnFraction() < 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(bar.drawnFraction(), 1.0, 2000);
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
