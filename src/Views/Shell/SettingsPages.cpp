/*
 * Gathers the settings pages into one value: two helpers add theirs first, then the two domain
 * pages follow, each with a model from its factory.
 */
#include "Views/Shell/SettingsPages.h"

#include "ViewModels/Domains/EmailDomainsModel.h"
#include "ViewModels/Domains/SiteDomainsModel.h"
#include "Views/Domains/EmailDomainsSettingsView.h"
#include "Views/Domains/SiteDomainsSettingsView.h"
#include "Views/Settings/EmployeeSettingsPages.h"
#include "Views/Settings/SettingsPageContext.h"
#include "Views/Settings/SettingsWindowPages.h"

namespace SettingsPages {

SettingsPageViews all(DomainsModels domains)
{
    SettingsPageViews pages;
    SettingsWindowPages::add(pages);
    EmployeeSettingsPages::add(pages);
    // The capture copies the factory, since the domains parameter is gone once this function
    // returns; site() runs each time the page is built, not here.
    pages.add(SettingsSection::Domains, [site = domains.site](const SettingsPageContext&) -> QWidget* {
        return new SiteDomainsSettingsView(site());
    });
    pages.add(SettingsSection::MailDomains, [email = domains.email](const SettingsPageContext&) -> QWidget* {
        return new EmailDomainsSettingsView(email());
    });
    return pages;
}

} // namespace SettingsPages
