/*
 * Registers one factory per settings section, which builds that section's page from a
 * SettingsPageContext. Each factory hands its view the shared `agents` context and the one entry
 * of `models` that belongs to it. The `new` sits inside the lambdas, so a view is made when its
 * factory is called.
 */
#include "Views/Settings/EmployeeSettingsPages.h"

#include "ViewModels/Settings/AppsSettingsModel.h"
#include "ViewModels/Settings/AuditSettingsModel.h"
#include "ViewModels/Settings/GuardrailsSettingsModel.h"
#include "ViewModels/Settings/IdentitySettingsModel.h"
#include "ViewModels/Settings/RecordingsSettingsModel.h"
#include "Views/Settings/AppsSettingsView.h"
#include "Views/Settings/AuditSettingsView.h"
#include "Views/Settings/GuardrailsSettingsView.h"
#include "Views/Settings/IdentitySettingsView.h"
#include "Views/Settings/RecordingsSettingsView.h"
#include "Views/Settings/SettingsPageContext.h"
#include "Views/Settings/SettingsPageViews.h"

namespace EmployeeSettingsPages {

void add(SettingsPageViews& pages)
{
    // The lambdas capture nothing, so they stay valid after add returns. The explicit QWidget*
    // gives them one return type where deduction would give each its own view pointer. No parent
    // is passed, so the caller has to place the view.
    pages.add(SettingsSection::Audit, [](const SettingsPageContext& context) -> QWidget* {
        return new AuditSettingsView(context.agents, context.models.audit);
    });
    pages.add(SettingsSection::Recordings, [](const SettingsPageContext& context) -> QWidget* {
        return new RecordingsSettingsView(context.agents, context.models.recordings);
    });
    pages.add(SettingsSection::Guardrails, [](const SettingsPageContext& context) -> QWidget* {
        return new GuardrailsSettingsView(context.agents, context.models.guardrails);
    });
    pages.add(SettingsSection::Identity, [](const SettingsPageContext& context) -> QWidget* {
        return new IdentitySettingsView(context.agents, context.models.identity);
    });
    pages.add(SettingsSection::Apps, [](const SettingsPageContext& context) -> QWidget* {
        return new AppsSettingsView(context.agents, context.models.apps);
    });
}

} // namespace EmployeeSettingsPages
