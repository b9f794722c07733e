#include "Net/Http/NextEmission.h"

#include <QCoroTask>
#include <QtTest>

#include <coroutine>

class Poker : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void poked();
};

// A coroutine the test can destroy while it waits.
struct Held {
    struct promise_type {
        Held get_return_object() { return Held{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

class tst_NextEmission : public QObject {
    Q_OBJECT

    static QCoro::Task<void> countWakes(Poker* poker, int* wakes, int times)
    {
        for (int i = 0; i < times; ++i) {
            co_await nextEmission(poker, &Poker::poked);
            ++*wakes;
        }
    }

    // Records how the wait ended: 0 still waiting, 1 the signal, -1 the object gone.
    static Held waitOnce(Poker* poker, int* ended)
    {
        const bool here = co_await nextEmission(poker, &Poker::poked);
        *ended = here ? 1 : -1;
    }

private Q_SLOTS:
    // Several emissions in one turn are one wake-up, delivered on a later turn; a waiter that
    // waits again afterwards waits for an emission that comes after it started waiting.
    void emissionsInOneTurnWakeOnce()
    {
        Poker poker;
        int wakes = 0;
        auto task = countWakes(&poker, &wakes, 2);
        Q_EMIT poker.poked();
        Q_EMIT poker.poked();
        Q_EMIT poker.poked();
        QCOMPARE(wakes, 0); // never inside the emission
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(wakes, 1);
        QVERIFY(!task.isReady());

        Q_EMIT poker.poked();
        QCoreApplication::processEvents();
        QCOMPARE(wakes, 2);
        QVERIFY(task.isReady());
    }

    // The wake-up is queued; a waiter destroyed before it is delivered is not resumed.
    void aWaiterDestroyedBeforeItsWakeUpStaysDown()
    {
        Poker poker;
        int ended = 0;
        Held held = waitOnce(&poker, &ended);
        Q_EMIT poker.poked();
        held.handle.destroy();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(ended, 0);
    }

    // A waiter whose object goes is resumed once, on a later turn, and told the object is gone,
    // also when the object emitted first and went before the wake-up ran: a waiter left
    // suspended would hold its frame, and every caller waiting on it, for ever.
    void aWaiterWhoseObjectGoesLearnsItOnce_data()
    {
        QTest::addColumn<bool>("emitFirst");
        QTest::newRow("destroyed while waiting") << false;
        QTest::newRow("emitted, then destroyed before the wake-up") << true;
    }
    void aWaiterWhoseObjectGoesLearnsItOnce()
    {
        QFETCH(bool, emitFirst);
        auto* poker = new Poker;
        int ended = 0;
        Held held = waitOnce(poker, &ended);
        if (emitFirst)
            Q_EMIT poker->poked();
        delete poker;
        QCOMPARE(ended, 0); // never inside the destruction
        QCoreApplication::processEvents();
        QCOMPARE(ended, -1);
        QVERIFY(held.handle.done());
        QCoreApplication::processEvents();
        held.handle.destroy();
    }

    // The signal with its object still there reads as true.
    void anEmissionReadsAsTrue()
    {
        Poker poker;
        int ended = 0;
        Held held = waitOnce(&poker, &ended);
        Q_EMIT poker.poked();
        QCoreApplication::processEvents();
        QCOMPARE(ended, 1);
        held.handle.destroy();
    }
};

QTEST_GUILESS_MAIN(tst_NextEmission)
#include "tst_NextEmission.moc"
