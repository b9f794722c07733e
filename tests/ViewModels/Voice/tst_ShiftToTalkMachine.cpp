// Shift-to-talk as a table of key sequences: the threshold, the combinations that do not
// start, the other modifiers during a pending start, leaving the screen, and the release
// that comes after the owner's recording has already ended.

#include "ViewModels/Voice/ShiftToTalkMachine.h"

#include <QStringList>
#include <QTest>

class tst_ShiftToTalkMachine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Steps: "S" Shift alone held, "SC" Shift with Control (or Alt or Meta), "C" Control
    // alone, "-" nothing held, "T" the threshold timer runs out (only ever while scheduled),
    // "off"/"on" what `enabled` answers from then on, "leave" the view leaves the screen.
    void sequences_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("calls");
        const auto steps = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
        QTest::newRow("tap shorter than the threshold") << steps("S -") << steps("schedule cancel");
        QTest::newRow("hold past the threshold and release") << steps("S T -") << steps("schedule start stop");
        QTest::newRow("Shift with Control") << steps("SC -") << QStringList();
        QTest::newRow("Control first, then Shift") << steps("C SC C -") << QStringList();
        QTest::newRow("Control released while Shift stays down schedules from then")
            << steps("SC S T -") << steps("schedule start stop");
        QTest::newRow("Control added during a pending start still starts")
            << steps("S SC T -") << steps("schedule start stop");
        QTest::newRow("Control added then Shift released while pending")
            << steps("S SC C") << steps("schedule cancel");
        QTest::newRow("not enabled at the threshold") << steps("off S T -") << steps("schedule");
        QTest::newRow("enabled asked at the threshold, not at the press")
            << steps("off S on T -") << steps("schedule start stop");
        QTest::newRow("other modifiers while holding change nothing")
            << steps("S T SC S -") << steps("schedule start stop");
        QTest::newRow("Shift held again while holding schedules nothing") << steps("S T S S -") << steps("schedule start stop");
        QTest::newRow("leaving during a hold stops nothing") << steps("S T leave -") << steps("schedule start");
        QTest::newRow("leaving while pending cancels") << steps("S leave -") << steps("schedule cancel");
        QTest::newRow("two holds") << steps("S T - S T -") << steps("schedule start stop schedule start stop");
    }
    void sequences()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, calls);
        QStringList made;
        bool enabled = true;
        bool scheduled = false;
        ShiftToTalkMachine machine({
            [&] { return enabled; },
            [&] { made << QStringLiteral("start"); },
            [&] { made << QStringLiteral("stop"); },
            [&] {
                QVERIFY(!scheduled);
                scheduled = true;
                made << QStringLiteral("schedule");
            },
            [&] {
                scheduled = false;
                made << QStringLiteral("cancel");
            },
        });
        for (const QString& step : steps) {
            if (step == QLatin1String("S"))
                machine.modifiersChanged(true, false);
            else if (step == QLatin1String("SC"))
                machine.modifiersChanged(true, true);
            else if (step == QLatin1String("C"))
                machine.modifiersChanged(false, true);
            else if (step == QLatin1String("-"))
                machine.modifiersChanged(false, false);
            else if (step == QLatin1String("T")) {
                QVERIFY2(scheduled, "the threshold runs out only while scheduled");
                scheduled = false;
                machine.thresholdPassed();
            } else if (step == QLatin1String("off") || step == QLatin1String("on"))
                enabled = step == QLatin1String("on");
            else if (step == QLatin1String("leave"))
                machine.reset();
            else
                QFAIL(qPrintable(step));
        }
        QCOMPARE(made, calls);
        QVERIFY(!machine.isPending());
    }
};

QTEST_APPLESS_MAIN(tst_ShiftToTalkMachine)
#include "tst_ShiftToTalkMachine.moc"
