#include "Views/Shell/SettingsPages.h"

#include "ViewModels/Domains/EmailDomainsModel.h"
#include "ViewModels/Domains/SiteDomainsModel.h"
#include "Views/Domains/EmailDomainsSettingsView.h"
#include "Views/Domains/SiteDomainsSettingsView.h"
#include "Views/Settings/EmployeeSettingsPages.h"
#include "Views/Settings/SettingsPageContext.h"
#include "Views/Settings/SettingsWindowPages.h"

namespace SettingsPages {

SettingsPageViews all()
{
    SettingsPageViews pages;
    SettingsWindowPages::add(pages);
    EmployeeSettingsPages::add(pages);
    pages.add(SettingsSection::Domains, [](const SettingsPageContext& context) -> QWidget* {
        return new SiteDomainsSettingsView(SiteDomainsModel::forSession(context.session));
    });
    pages.add(SettingsSection::MailDomains, [](const SettingsPageContext& context) -> QWidget* {
        return new EmailDomainsSettingsView(EmailDomainsModel::forSession(context.session));
    });
    return pages;
}

} // namespace SettingsPages
