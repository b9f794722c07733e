#pragma once

// How much of the main window's detail area the side panel takes. Widths are in layout
// points; `available` is the width left for the detail area beside the sidebar column.
namespace SidePanelWidth {

// Never wider than this: the panel leaves the detail area at least 440 points and
// itself takes at most 65% of the available width.
inline constexpr double minDetailWidth = 440;
inline constexpr double maxShare = 0.65;
inline constexpr double minPanelWidth = 360;
inline constexpr double defaultPreferred = 520;

// The sidebar column's width, reserved while the sidebar shows.
inline constexpr double sidebarWidth = 280;

// The detail area's width: the window's width less the sidebar column when it shows;
// never negative.
double available(double windowWidth, bool sidebarCollapsed);

// The widest the panel may be: min(0.65 × available, available − 440), at least 0.
double maxWidth(double available);

// The panel's width for the user's preferred width: the preference clamped to the range
// from min(360, maxWidth) to maxWidth.
double clamped(double available, double preferred);

// What the detail area leaves free at its trailing side for the panel: nothing without
// content or while the panel is expanded over the whole area, else the clamped width.
double reserve(double available, double preferred, bool hasContent, bool expanded);

} // namespace SidePanelWidth
