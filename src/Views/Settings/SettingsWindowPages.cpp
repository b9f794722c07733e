#include "Views/Settings/SettingsWindowPages.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Billing/EconomicsModel.h"
#include "ViewModels/Billing/WalletViewModel.h"
#include "ViewModels/Settings/PlanSettingsModel.h"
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
    pages.add(SettingsSection::Billing, [](const SettingsPageContext& context) -> QWidget* {
        auto& api = context.session.auth().api();
        return new BillingSettingsView(WalletViewModel::forClient(api), PlanSettingsModel::forSession(context.session),
                                       EconomicsModel::forClient(api));
    });
    pages.add(SettingsSection::Appearance,
              [](const SettingsPageContext&) -> QWidget* { return new AppearanceSettingsView; });
    pages.add(SettingsSection::Updates, [](const SettingsPageContext& context) -> QWidget* {
        return new UpdatesSettingsView(context.updateBadge, context.checkForUpdates);
    });
}

} // namespace SettingsWindowPages
