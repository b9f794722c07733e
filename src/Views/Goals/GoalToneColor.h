/*
 * Maps a goal tone to its theme token, returned by reference so that the caller can resolve it for
 * its own widget; a value outside the enum gets textSecondary.
 */
#pragma once

#include "Models/Goals/GoalTone.h"
#include "Views/Widgets/Theme.h"

// The theme token each goal tone is drawn in.
inline const ThemeColor& goalToneColor(GoalTone tone)
{
    switch (tone) {
    case GoalTone::primary:
        return Theme::textPrimary;
    case GoalTone::secondary:
        return Theme::textSecondary;
    case GoalTone::faint:
        return Theme::textFaint;
    case GoalTone::accent:
        return Theme::accent;
    case GoalTone::success:
        return Theme::success;
    case GoalTone::warning:
        return Theme::warning;
    case GoalTone::danger:
        return Theme::danger;
    }
    return Theme::textSecondary;
}
