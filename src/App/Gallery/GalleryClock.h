#pragma once

#include <QDateTime>

// The gallery's wall clock: one fixed instant for the whole run. Every reading of the time of
// day in the gallery's process (the screens' "now", relative times and due dates, the sample
// data, the stand-in service's timestamps) gives this instant, so two runs on different days
// draw the same pictures. The steady clock (timers, animations, timeouts) is left as it is.
namespace GalleryClock {

// 14:30 UTC on Wednesday, 12 March 2025.
QDateTime now();

} // namespace GalleryClock
