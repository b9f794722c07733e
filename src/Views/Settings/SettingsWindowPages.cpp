/*
 * Registers a factory for each of the window's own sections. Nothing is built here: a factory
 * makes its page from the context it is called with, and gives the page no parent, so whoever
 * calls it must place the widget.
 */
#include "Views/Settings/SettingsWindowPages.h"

#include "ViewModels/Settings/BillingPageModels.h"
#include "Views/Settings/AppearanceSettingsView.h"
#include "Views/Settings/BillingSettingsView.h"
#include "Views/Settings/ProfileSettingsView.h"
#include "Views/Settings/SettingsPageContext.h"
#include "Views/Settings/SettingsPageViews.h"
#include "Views/Settings/UpdatesSettingsView.h"

namespace SettingsWindowPages {

void add(SettingsPageViews& pages)
{
    pages.add(SettingsSection::Profile,
              [](const SettingsPageContext& context) -> QWidget* { return new ProfileSettingsView(context.session); });
    // The models are fetched inside the factory, at the time the page is made, and the view takes
    // three of them separately.
    pages.add(SettingsSection::Billing, [](const SettingsPageContext& context) -> QWidget* {
        const BillingPageModels models = context.models.billing();
        return new BillingSettingsView(models.wallet, models.plan, models.economics);
    });
    pages.add(SettingsSection::Appearance,
              [](const SettingsPageContext&) -> QWidget* { return new AppearanceSettingsView; });
    pages.add(SettingsSection::Updates, [](const SettingsPageContext& context) -> QWidget* {
        return new UpdatesSettingsView(context.updateBadge, context.checkForUpdates);
    });
}

} // namespace SettingsWindowPages
