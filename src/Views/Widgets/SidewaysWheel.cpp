#include "Views/Widgets/SidewaysWheel.h"

#include <QWheelEvent>

namespace SidewaysWheel {

int delta(const QWheelEvent& event)
{
    // A pixel delta (trackpads) is taken as it is; a wheel's eighths of a degree at half a
    // pixel each, one notch of 15 degrees moving 60 pixels.
    const auto along = [&event](auto axis) {
        const int pixels = axis(event.pixelDelta());
        return pixels != 0 ? pixels : axis(event.angleDelta()) / 2;
    };
    const int sideways = along([](const QPoint& p) { return p.x(); });
    if (sideways != 0)
        return sideways;
    if (event.modifiers() & Qt::ShiftModifier)
        return along([](const QPoint& p) { return p.y(); });
    return 0;
}

} // namespace SidewaysWheel
