#pragma once

#include "Core/Foundation/Cancellation.h"

#include <QCoroTask>

#include <chrono>
#include <functional>

// A chat's time: its sleep and its clock. Every wait of a chat and of its collaborators
// (the heal interval, the read debounce, a background run's expiry, the suggestion
// refresh) goes through it, so that tests move one clock and need not wait in real time.
struct ChatTime {
    using Clock = std::chrono::steady_clock;
    // Waits `duration`; ends early with APIError::cancelled when the token is cancelled.
    using SleepFunction = std::function<QCoro::Task<void>(std::chrono::milliseconds, CancellationToken)>;
    using ClockFunction = std::function<Clock::time_point()>;

    SleepFunction sleep; // absent: cancellableSleep
    ClockFunction now;   // absent: the steady clock

    // Ends early with APIError::cancelled when the token is cancelled.
    QCoro::Task<void> sleepFor(std::chrono::milliseconds duration, CancellationToken token) const;
    Clock::time_point current() const { return now ? now() : Clock::now(); }
};
