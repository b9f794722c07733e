#pragma once

#include <optional>

// The rule by which the main window hides its sidebar when the window becomes narrow
// and shows it again when the window widens, but only when the rule itself hid it.
// A width below `threshold` is narrow; a width equal to it counts as wide. The rule
// remembers the side of the last width it saw and whether the last collapse was its
// own; a collapse or expansion made by hand is never undone by it.
struct AdaptiveSidebar {
    enum class Decision { Collapse, Expand };

    double threshold = 720;
    std::optional<bool> wasBelow; // absent before the first width
    bool autoCollapsed = false;

    // Called at the first layout and at every change of the window's content width,
    // with whether the sidebar is collapsed now; updates the rule.
    std::optional<Decision> update(double width, bool collapsed);

    // The user hid or showed the sidebar: the rule no longer counts the state as its own.
    void userToggled() { autoCollapsed = false; }

    bool operator==(const AdaptiveSidebar&) const = default;
};
