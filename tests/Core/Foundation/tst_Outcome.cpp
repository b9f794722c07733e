/*
 * Checks attempt(), which runs a coroutine task and turns its end into an Outcome: a value, a
 * cancellation or a failure. The small coroutines below produce these endings, and run() blocks
 * until the task is done.
 */
#include "Core/Foundation/Outcome.h"

#include <QtTest>

#include <QCoroTask>

namespace {

QCoro::Task<int> giving(int value)
{
    co_return value;
}

QCoro::Task<int> throwing(bool cancel)
{
    if (cancel)
        throw APIError::cancelled();
    throw std::runtime_error("boom");
    // Never reached, but it makes the function a coroutine: the exception is then kept in the task
    // for attempt() to meet, instead of leaving the call that creates the task.
    co_return 0;
}

QCoro::Task<void> nothing(bool fail)
{
    if (fail)
        throw std::runtime_error("boom");
    co_return;
}

template <class T>
T run(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

class tst_Outcome : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aValueIsKept()
    {
        const Outcome<int> outcome = run(attempt(giving(7)));
        QVERIFY(outcome.succeeded());
        QVERIFY(!outcome.cancelled());
        QVERIFY(!outcome.failed());
        QCOMPARE(*outcome, 7);
    }

    void aFailureIsToldFromACancellation()
    {
        const Outcome<int> cancelled = run(attempt(throwing(true)));
        QVERIFY(!cancelled);
        QVERIFY(cancelled.cancelled());
        QVERIFY(!cancelled.failed());
        QVERIFY(!cancelled.value);

        const Outcome<int> failed = run(attempt(throwing(false)));
        QVERIFY(!failed);
        QVERIFY(!failed.cancelled());
        QVERIFY(failed.failed());
        // The failure keeps the thrown exception, so its type survives a rethrow.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(failed.failure));
    }

    void aTaskWithoutValue()
    {
        QVERIFY(run(attempt(nothing(false))).succeeded());
        QVERIFY(run(attempt(nothing(true))).failed());
    }
};

QTEST_GUILESS_MAIN(tst_Outcome)
#include "tst_Outcome.moc"
