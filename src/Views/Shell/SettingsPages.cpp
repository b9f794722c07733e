#include "Views/Shell/SettingsPages.h"

#include "Views/Settings/SettingsWindowPages.h"

namespace SettingsPages {

SettingsPageViews all()
{
    SettingsPageViews pages;
    SettingsWindowPages::add(pages);
    return pages;
}

} // namespace SettingsPages
