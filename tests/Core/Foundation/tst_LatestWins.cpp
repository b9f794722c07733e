/*
 * Checks that among the runs started on one LatestWins only the newest counts. begin() hands out a
 * ticket and cancels the token of the run before it, while cancel() and the destructor end the
 * current run without starting another. A ticket held across a wait is asked isCurrent() before
 * its result is used.
 */
#include "Core/Foundation/LatestWins.h"

#include "LogCapture.h"

#include <QtTest>

class tst_LatestWins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewerRunSupersedesTheOneBefore()
    {
        LatestWins load;
        const LatestWins::Ticket first = load.begin();
        QVERIFY(first.isCurrent());
        QVERIFY(!first.token().isCancelled());

        const LatestWins::Ticket second = load.begin();
        QVERIFY(!first.isCurrent());
        QVERIFY(first.token().isCancelled());
        QVERIFY(second.isCurrent());
        QVERIFY(!second.token().isCancelled());
        QVERIFY(second.generation() > first.generation());
    }

    void cancellingLeavesNoTicketCurrent()
    {
        LatestWins load;
        const LatestWins::Ticket ticket = load.begin();
        QVERIFY(load.isRunning());
        load.cancel();
        QVERIFY(!ticket.isCurrent());
        QVERIFY(ticket.token().isCancelled());
        QVERIFY(!load.isRunning());
        // cancel() ends the run, not the object: the next begin() works as usual.
        QVERIFY(load.begin().isCurrent());
    }

    void aDefaultTicketIsNeverCurrent()
    {
        QVERIFY(!LatestWins::Ticket().isCurrent());
    }

    // A cancelled request ends its awaiting coroutine at once, inside `begin()` or the
    // destructor: what it resumes must already see itself superseded.
    void workResumedByTheCancellationSeesItselfSuperseded()
    {
        // Empty means the callback has not run, which a plain bool could not tell from a callback
        // that saw false.
        std::optional<bool> seenByFirst;
        std::optional<bool> seenOnDestruction;
        {
            CancellationToken::Registration last; // outlives `load`, so it hears the destructor's cancel
            // Declared before `load`, so it is destroyed after it: the callback run by the
            // destructor of `load` still reads a live ticket.
            LatestWins::Ticket second;
            LatestWins load;
            const LatestWins::Ticket first = load.begin();
            auto registration = first.token().onCancel([&] { seenByFirst = first.isCurrent(); });
            second = load.begin();
            // The callback has already run when begin() returns, with no event loop in between.
            QCOMPARE(seenByFirst, std::optional<bool>(false));
            QVERIFY(!seenOnDestruction);

            last = second.token().onCancel([&] { seenOnDestruction = second.isCurrent(); });
            Q_UNUSED(registration);
            // `load` goes out of scope with `second` running.
        }
        QCOMPARE(seenOnDestruction, std::optional<bool>(false));
    }

    void aTicketOutlivesItsOwner()
    {
        LatestWins::Ticket ticket;
        {
            LatestWins load;
            ticket = load.begin();
        }
        // The ticket can still be asked after its LatestWins is destroyed, and then reads as
        // superseded.
        QVERIFY(!ticket.isCurrent());
        QVERIFY(ticket.token().isCancelled());
    }

    void aSupersededRunIsLoggedOnceWhenAsked()
    {
        LogCapture log("orvane.loads", true);
        LatestWins load(QStringLiteral("team settings"));
        const LatestWins::Ticket first = load.begin();
        // The new ticket is dropped at once, yet starting the run is enough to supersede `first`.
        load.begin();
        QVERIFY(!first.isCurrent());
        QVERIFY(!first.isCurrent());
        // Two questions to the same stale ticket leave one line.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().contains(QLatin1String("team settings")));
    }

    void nothingIsLoggedByDefault()
    {
        LogCapture log("orvane.loads", false);
        LatestWins load(QStringLiteral("team settings"));
        const LatestWins::Ticket first = load.begin();
        load.begin();
        QVERIFY(!first.isCurrent());
        QVERIFY(log.lines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_LatestWins)
#include "tst_LatestWins.moc"
