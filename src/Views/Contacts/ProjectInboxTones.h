/*
 * Maps each tone of the inbox model to a theme colour, returned by reference and not copied.
 */
#pragma once

#include "ViewModels/Contacts/ProjectInboxTabModel.h"
#include "Views/Widgets/Theme.h"

// The colour of an inbox tone.
namespace ProjectInboxTones {

inline const ThemeColor& color(ProjectInboxTabModel::Tone tone)
{
    switch (tone) {
    case ProjectInboxTabModel::Tone::Secondary:
        return Theme::textSecondary;
    case ProjectInboxTabModel::Tone::Faint:
        return Theme::textFaint;
    case ProjectInboxTabModel::Tone::Warning:
        return Theme::warning;
    case ProjectInboxTabModel::Tone::Success:
        return Theme::success;
    // Primary leaves the switch for the final return, which also covers a value outside the enum.
    case ProjectInboxTabModel::Tone::Primary:
        break;
    }
    return Theme::textPrimary;
}

} // namespace ProjectInboxTones
