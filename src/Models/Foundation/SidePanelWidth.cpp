#include "Models/Foundation/SidePanelWidth.h"

#include <algorithm>

namespace SidePanelWidth {

double available(double windowWidth, bool sidebarCollapsed)
{
    return std::max(0.0, sidebarCollapsed ? windowWidth : windowWidth - sidebarWidth);
}

double maxWidth(double available)
{
    return std::max(0.0, std::min(maxShare * available, available - minDetailWidth));
}

double clamped(double available, double preferred)
{
    const double most = maxWidth(available);
    const double least = std::min(most, minPanelWidth);
    return std::min(std::max(least, preferred), most);
}

double reserve(double available, double preferred, bool hasContent, bool expanded)
{
    if (!hasContent || expanded)
        return 0;
    return clamped(available, preferred);
}

} // namespace SidePanelWidth
