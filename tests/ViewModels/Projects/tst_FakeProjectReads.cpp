// The project screen tests' own stand-ins, where a test leans on them hardest: a held read or
// a sleep cancelled and then let go within the same turn of the event loop, before the
// cancellation's wake-up has run, ends once, as cancelled.

#include "FakeProjectReads.h"

#include "Core/Foundation/Outcome.h"

#include <QTest>

using namespace std::chrono_literals;

class TestFakeProjectReads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aHeldReadCancelledAndReleasedInOneTurn_data()
    {
        QTest::addColumn<bool>("releaseAll");
        QTest::addColumn<bool>("outFirst"); // else cancelled within the call's own turn
        QTest::newRow("released by name") << false << true;
        QTest::newRow("all released") << true << true;
        QTest::newRow("cancelled before it is out, released by name") << false << false;
        QTest::newRow("cancelled before it is out, all released") << true << false;
    }
    void aHeldReadCancelledAndReleasedInOneTurn()
    {
        QFETCH(bool, releaseAll);
        QFETCH(bool, outFirst);
        ManualClock clock;
        FakeProjectReads reads(&clock);
        reads.hold(QStringLiteral("goals"));
        CancellationSource cancel;
        std::optional<Outcome<ProjectGoalsResponse>> outcome;
        auto waiting = [](FakeProjectReads& f, CancellationToken token,
                          std::optional<Outcome<ProjectGoalsResponse>>& out) -> QCoro::Task<void> {
            out = co_await attempt(f.reads().goals(QStringLiteral("bakery"), std::move(token)));
        }(reads, cancel.reset(), outcome);
        if (outFirst)
            drainEvents(); // the read is out and held
        QCOMPARE(reads.inFlight(QStringLiteral("goals")), 1);

        // No turn of the loop between the two.
        cancel.cancel();
        if (releaseAll)
            reads.releaseAll();
        else
            reads.release(QStringLiteral("goals"));
        drainEvents();
        QVERIFY(outcome);
        QVERIFY(outcome->cancelled());
        QCOMPARE(reads.inFlight(QStringLiteral("goals")), 0);

        // The fake goes on serving.
        outcome.reset();
        auto next = [](FakeProjectReads& f, std::optional<Outcome<ProjectGoalsResponse>>& out) -> QCoro::Task<void> {
            out = co_await attempt(f.reads().goals(QStringLiteral("bakery"), {}));
        }(reads, outcome);
        drainEvents();
        QVERIFY(outcome && *outcome);
    }

    void aSleepCancelledAndMovedPastInOneTurn()
    {
        ManualClock clock;
        CancellationSource cancel;
        std::optional<Outcome<void>> outcome;
        auto sleeping = [](ManualClock::Sleep sleep, CancellationToken token,
                           std::optional<Outcome<void>>& out) -> QCoro::Task<void> {
            out = co_await attempt(sleep(1000ms, std::move(token)));
        }(clock.sleep(), cancel.reset(), outcome);
        drainEvents();
        QCOMPARE(clock.sleeping(), 1);

        cancel.cancel();
        clock.advance(1000ms); // moved past it, in the same turn
        QVERIFY(outcome);
        QVERIFY(outcome->cancelled());
        QCOMPARE(clock.sleeping(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFakeProjectReads)
#include "tst_FakeProjectReads.moc"
