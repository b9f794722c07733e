#pragma once

#include "Net/Http/Cancellation.h"

#include <QCoroTask>

#include <chrono>

// Stand-ins for a screen's reads in the benchmarks: a read answered at once with a value
// held ahead, and a sleep that never ends (polling that must not run while one measures).
template <class T>
QCoro::Task<T> answered(T value)
{
    co_return value;
}

inline QCoro::Task<void> asleep(std::chrono::milliseconds, CancellationToken cancel)
{
    co_await cancellableSleep(std::chrono::hours(1), cancel);
}
