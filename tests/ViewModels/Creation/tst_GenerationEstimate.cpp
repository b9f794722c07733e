/*
 * Checks the pure functions behind the progress display: elapsed seconds go in, and a stage index,
 * a capped percentage and a minutes readout come out. A further function derives those seconds
 * from an optional start and a given now, so no test waits or reads a real clock.
 */
#include "ViewModels/Creation/GenerationEstimate.h"

#include <QTest>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The generating step's estimate: elapsed time to the current stage, the percentage with
// its cap and the readout.
class TestGenerationEstimate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromElapsed_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("readout");
        // The percentages follow 100 * (1 - e^(-t / 85)), rounded: 30 s gives 29.7 and so 30, and
        // 85 s gives 63.2 and so 63.
        QTest::newRow("start") << 0.0 << 0 << 0 << "0:00";
        QTest::newRow("just before the first end") << 9.99 << 0 << 11 << "0:09";
        // An end belongs to the stage after it: 9.99 s is still stage 0, 10 s is stage 1. The
        // readout drops the fraction, so 9.99 s reads 0:09.
        QTest::newRow("at the first end") << 10.0 << 1 << 11 << "0:10";
        QTest::newRow("second end") << 30.0 << 2 << 30 << "0:30";
        QTest::newRow("third end") << 65.0 << 3 << 53 << "1:05";
        QTest::newRow("time constant") << 85.0 << 3 << 63 << "1:25";
        QTest::newRow("last end") << 110.0 << 4 << 73 << "1:50";
        QTest::newRow("four minutes") << 240.0 << 4 << 94 << "4:00";
        QTest::newRow("263 s") << 263.0 << 4 << 95 << "4:23";
        // The rounded curve reaches 96 at about 263.6 s, a little before the cap's second.
        QTest::newRow("263.9 s, rounded up to the cap") << 263.9 << 4 << 96 << "4:23";
        QTest::newRow("264 s, the cap") << 264.0 << 4 << 96 << "4:24";
        // Without the cap the curve would round to 100 here. Stage 4 is the last and stays however
        // long the job takes.
        QTest::newRow("an hour") << 3600.0 << 4 << 96 << "60:00";
        // 4503 s is 75 * 60 + 3, and the minutes run on past 59.
        QTest::newRow("75 min 3 s, no hours") << 4503.0 << 4 << 96 << "75:03";
    }
    void fromElapsed()
    {
        QFETCH(double, elapsed);
        QFETCH(int, stage);
        QFETCH(int, percent);
        QFETCH(QString, readout);
        QCOMPARE(GenerationEstimate::currentStage(elapsed), stage);
        QCOMPARE(GenerationEstimate::percent(elapsed), percent);
        QCOMPARE(GenerationEstimate::readout(elapsed), readout);
    }

    // The percentage never passes the cap however long the job runs.
    void neverPastTheCap()
    {
        // Half seconds are exact in a double, so the loop takes 40000 samples without drift; a
        // failure prints the time it happened at.
        for (double t = 0; t < 20000; t += 0.5)
            QVERIFY2(GenerationEstimate::percent(t) <= 96, qPrintable(QString::number(t)));
    }

    void elapsedFromTheStart_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("startMs"); // relative to now
        QTest::addColumn<double>("elapsed");
        // The start offset is ignored in this row, because the test passes no start at all.
        QTest::newRow("no start") << false << 0 << 0.0;
        QTest::newRow("12.5 s ago") << true << -12500 << 12.5;
        // A start 4 s ahead would give -4 by plain subtraction; the result is held at 0.
        QTest::newRow("in the future (clock change)") << true << 4000 << 0.0;
    }
    void elapsedFromTheStart()
    {
        QFETCH(bool, started);
        QFETCH(int, startMs);
        QFETCH(double, elapsed);
        // A fixed point one hour after the clock's epoch keeps the result repeatable and leaves
        // room for starts before it.
        const Clock::time_point now = Clock::time_point(1h);
        const auto start = started ? std::optional(now + std::chrono::milliseconds(startMs)) : std::nullopt;
        QCOMPARE(GenerationEstimate::elapsedSeconds(start, now), elapsed);
    }
};

QTEST_GUILESS_MAIN(TestGenerationEstimate)
#include "tst_GenerationEstimate.moc"
