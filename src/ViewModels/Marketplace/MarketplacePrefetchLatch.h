#pragma once

#include <optional>

// When the storefront asks for its next batch: the end of the grid (the top of the strip under
// it) has come within `zone` points below the bottom of what the page shows, or above it. Each
// report of where that strip stands says whether it is near, and a request starts only when it
// becomes near: while the strip stays in the zone, the many reports of scrolling and layout ask
// for nothing more, and a report outside it (the strip more than the zone below the visible
// bottom, or no strip at all) arms the latch again.
struct MarketplacePrefetchLatch {
    static constexpr double zone = 240;

    // Where the strip's top stood at the last report.
    bool isNear = false;

    // Near: a strip whose top is at most `visibleHeight` + zone below the top of what shows.
    static bool near(std::optional<double> stripTop, double visibleHeight);

    // Takes a report (no strip: nothing shown); true when the next batch should be asked for now.
    bool report(std::optional<double> stripTop, double visibleHeight);
};
