#pragma once

#include <QtGlobal>

// Timing curves for the few animations the interface draws itself, as functions of time so a
// view can be drawn at any moment (and a test can ask for one).
namespace Motion {

// The standard ease-in-out curve (cubic Bézier 0.42, 0, 0.58, 1), progress 0…1.
qreal easeInOut(qreal progress);
// The standard ease-out curve (cubic Bézier 0, 0, 0.58, 1), progress 0…1.
qreal easeOut(qreal progress);
// A motion that goes 0 → 1 in `halfPeriod` seconds and back, for ever (auto-reversing repeat).
qreal backAndForth(qreal seconds, qreal halfPeriod);
// A damped spring from 0 to 1 (response in seconds, damping fraction below 1); it overshoots
// a little and settles at 1.
qreal spring(qreal seconds, qreal response, qreal damping);
// `seconds` after a delay, mapped into 0…1 over `duration`.
qreal progress(qreal seconds, qreal delay, qreal duration);

} // namespace Motion
