#pragma once

#include "Core/Foundation/Cancellation.h"

#include <QCoroTask>

#include <chrono>

// Stand-ins for a screen's reads in the benchmarks: a read answered at once with a value
// held ahead, and a sleep that never ends (polling that must not run while one measures).
template <class T>
QCoro::Task<T> answered(T value)
{
    co_return value;
}

// The same value on a later turn of the event loop, as a reply from the service comes: never
// within the call that asks for it, so what the reply makes is laid out and drawn as it is
// when a project opens in the app.
template <class T>
QCoro::Task<T> answeredLater(T value)
{
    co_await cancellableSleep(std::chrono::milliseconds(0), CancellationToken());
    co_return value;
}

inline QCoro::Task<void> asleep(std::chrono::milliseconds, CancellationToken cancel)
{
    co_await cancellableSleep(std::chrono::hours(1), cancel);
}
