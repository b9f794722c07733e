/*
 * Decides only when a width falls on the other side of the threshold than the last one.
 */
#include "Models/Shell/AdaptiveSidebar.h"

std::optional<AdaptiveSidebar::Decision> AdaptiveSidebar::update(double width, bool collapsed)
{
    const bool below = width < threshold;
    if (wasBelow && *wasBelow == below)
        return std::nullopt;
    if (!below) {
        // Must be read before autoCollapsed is cleared below.
        const bool expand = autoCollapsed && collapsed;
        wasBelow = false;
        autoCollapsed = false;
        return expand ? std::optional(Decision::Expand) : std::nullopt;
    }
    wasBelow = true;
    // Already hidden, so the collapse is not claimed.
    if (collapsed)
        return std::nullopt;
    autoCollapsed = true;
    return Decision::Collapse;
}
