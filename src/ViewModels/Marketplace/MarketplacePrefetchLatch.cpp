/*
 * Compares each report with the one before, so that only entering the zone gives true.
 */
#include "ViewModels/Marketplace/MarketplacePrefetchLatch.h"

#include <cmath>

bool MarketplacePrefetchLatch::near(std::optional<double> stripTop, double visibleHeight)
{
    // With a visible height of 800, a top at 1040 is near and one at 1041 is not.
    return stripTop && std::isfinite(*stripTop) && *stripTop <= visibleHeight + zone;
}

bool MarketplacePrefetchLatch::report(std::optional<double> stripTop, double visibleHeight)
{
    const bool wasNear = isNear;
    isNear = near(stripTop, visibleHeight);
    return isNear && !wasNear;
}
