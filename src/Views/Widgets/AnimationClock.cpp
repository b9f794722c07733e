/*
 * Gives all stopwatches one shared source, falling back to a monotonic timer that starts at its
 * first reading; a stopwatch stores only its starting value.
 */
#include "Views/Widgets/AnimationClock.h"

#include <QElapsedTimer>

namespace {

qint64 steadyMilliseconds()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    return started.elapsed();
}

AnimationClock::Source& source()
{
    static AnimationClock::Source current;
    return current;
}

qint64 reading()
{
    // An empty function means that no replacement is set.
    return source() ? source()() : steadyMilliseconds();
}

} // namespace

void AnimationClock::setSource(Source replacement)
{
    source() = std::move(replacement);
}

void AnimationClock::start()
{
    m_startedAt = reading();
}

qint64 AnimationClock::elapsed() const
{
    return reading() - m_startedAt;
}
