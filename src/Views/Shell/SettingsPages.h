#pragma once

#include "Views/Settings/SettingsPageViews.h"

// Every feature's pages of the settings window: the one list a new page is added to.
namespace SettingsPages {

SettingsPageViews all();

} // namespace SettingsPages
