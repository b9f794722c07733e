#include "ViewModels/Chat/ChatTime.h"

QCoro::Task<void> ChatTime::sleepFor(std::chrono::milliseconds duration, CancellationToken token) const
{
    const SleepFunction waitFor = sleep; // a copy: it lives in this frame, not in its owner
    if (waitFor) {
        auto waiting = waitFor(duration, token);
        co_await waiting;
    } else {
        auto waiting = cancellableSleep(duration, token);
        co_await waiting;
    }
}
