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

    static Held waitOnce(Poker* poker, bool* resumed)
    {
        co_await nextEmission(poker, &Poker::poked);
        *resumed = true;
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
        bool resumed = false;
        Held held = waitOnce(&poker, &resumed);
        Q_EMIT poker.poked();
        held.handle.destroy();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!resumed);
    }

    // An emission after the object's wake-up was posted, with the object destroyed before the
    // wake-up runs: nothing is resumed and nothing crashes.
    void anObjectDestroyedBeforeTheWakeUpDropsIt()
    {
        auto* poker = new Poker;
        bool resumed = false;
        Held held = waitOnce(poker, &resumed);
        Q_EMIT poker->poked();
        delete poker;
        QCoreApplication::processEvents();
        QVERIFY(!resumed);
        held.handle.destroy();
    }
};

QTEST_GUILESS_MAIN(tst_NextEmission)
#include "tst_NextEmission.moc"
