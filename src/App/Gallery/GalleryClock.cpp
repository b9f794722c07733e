// The gallery stands in for the C library's readings of the time of day: the process's code
// and the libraries it loads (Qt's QDateTime, the standard library's system clock) all read
// it through clock_gettime or gettimeofday, which resolve to these before the C library's.
// Every other clock goes on to the C library's own function.

#include "GalleryClock.h"

#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

namespace {

constexpr time_t fixedSeconds = 1741789800; // 2025-03-12T14:30:00Z

using ClockGetTime = int (*)(clockid_t, struct timespec*);

ClockGetTime systemClockGetTime()
{
    static const auto found = reinterpret_cast<ClockGetTime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return found;
}

bool isWallClock(clockid_t id)
{
    return id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE || id == CLOCK_TAI;
}

} // namespace

extern "C" int clock_gettime(clockid_t id, struct timespec* reading) noexcept
{
    if (isWallClock(id)) {
        reading->tv_sec = fixedSeconds;
        reading->tv_nsec = 0;
        return 0;
    }
    return systemClockGetTime()(id, reading);
}

extern "C" int gettimeofday(struct timeval* reading, void*) noexcept
{
    reading->tv_sec = fixedSeconds;
    reading->tv_usec = 0;
    return 0;
}

extern "C" time_t time(time_t* reading) noexcept
{
    if (reading)
        *reading = fixedSeconds;
    return fixedSeconds;
}

QDateTime GalleryClock::now()
{
    return QDateTime::fromSecsSinceEpoch(fixedSeconds, Qt::UTC);
}
