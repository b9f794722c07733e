#pragma once

#include <QtGlobal>

#include <functional>

// Named intervals and events for measuring start-up. They go to the logging category
// "orvane.performance" at debug level, which is off unless the Qt logging rules switch it on
// (QT_LOGGING_RULES="orvane.performance.debug=true"); then each mark is one line with its
// name and, for an interval, its duration. Nothing else is ever written, and the calls have
// no effect on behaviour. Callable from any thread.
//
// In use: the interval "AppBootstrap" around the start-up load and the event
// "RootContentReady" when the splash gives way to the first real screen.
namespace PerformanceTrace {

// Opens an interval; returns its state for end(). Intervals of one name are not expected to
// overlap.
quint64 begin(const char* name);
// Closes the interval that begin() opened.
void end(const char* name, quint64 state);
// Marks one moment.
void event(const char* name);

enum class Mark { Begin, End, Event };
// Sees every mark as it is made (tests); an empty function removes the observer.
void setObserver(std::function<void(Mark mark, const char* name)> observer);

} // namespace PerformanceTrace
