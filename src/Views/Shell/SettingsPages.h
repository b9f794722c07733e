#pragma once

#include "ViewModels/Domains/DomainsModels.h"
#include "Views/Settings/SettingsPageViews.h"

// Every feature's pages of the settings window: the one list a new page is added to. The pages
// of the features above the settings window get their models' makers here.
namespace SettingsPages {

SettingsPageViews all(DomainsModels domains);

} // namespace SettingsPages
