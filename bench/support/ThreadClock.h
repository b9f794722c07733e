#pragma once

#include <ctime>

// The calling thread's time on a processor, in milliseconds, from its own clock: exact to
// the nanosecond, and untouched by the time a loaded machine keeps the thread waiting
// (the kernel's user and system times move only at its ticks, a few milliseconds each).
inline double threadProcessorMs()
{
    timespec clock {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &clock);
    return double(clock.tv_sec) * 1e3 + double(clock.tv_nsec) / 1e6;
}
