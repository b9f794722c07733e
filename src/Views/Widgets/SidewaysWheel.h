#pragma once

class QWheelEvent;

// How far a wheel event moves a block that scrolls sideways (a wide code block, a wide
// table), in pixels; positive moves the content back towards its start, as Qt's wheel
// deltas do. A sideways wheel or trackpad gives its own movement; an ordinary wheel turned
// with Shift held moves sideways too, as on every Linux toolkit. Without either, 0: the
// movement belongs to whatever scrolls up and down.
namespace SidewaysWheel {
int delta(const QWheelEvent& event);
} // namespace SidewaysWheel
