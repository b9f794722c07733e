// The elapsed-time chip of long flows, on a clock the test sets.

#include "Views/Widgets/FlowTimerChip.h"

#include <QTest>

namespace {

const QDateTime start(QDate(2026, 3, 7), QTime(9, 30), QTimeZone::utc());

} // namespace

class TestFlowTimerChip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void elapsedText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "0:00";
        QTest::newRow("seconds") << qint64(7) << "0:07";
        QTest::newRow("75 seconds") << qint64(75) << "1:15";
        QTest::newRow("minutes") << qint64(12 * 60 + 30) << "12:30";
        QTest::newRow("last second under an hour") << qint64(3599) << "59:59";
        QTest::newRow("an hour") << qint64(3600) << "1:00:00";
        QTest::newRow("hours") << qint64(26 * 3600 + 2 * 60 + 3) << "26:02:03";
        QTest::newRow("before the start") << qint64(-4) << "0:00";
    }
    void elapsedText()
    {
        QFETCH(qint64, seconds);
        QTEST(FlowTimerChip::elapsedText(seconds), "text");
    }

    // The chip counts from its start on its clock and ticks only while on screen.
    void chipCountsWhileShown()
    {
        QDateTime now = start.addSecs(65);
        FlowTimerChip chip;
        chip.setClock([&now] { return now; });
        chip.setSince(start);
        QCOMPARE(chip.text(), QStringLiteral("1:05"));
        QVERIFY(!chip.isTicking());
        now = start.addSecs(3725);
        chip.show();
        QCOMPARE(chip.text(), QStringLiteral("1:02:05")); // fresh as it comes on screen
        QVERIFY(chip.isTicking());
        chip.hide();
        QVERIFY(!chip.isTicking());
    }
};

QTEST_MAIN(TestFlowTimerChip)
#include "tst_FlowTimerChip.moc"
