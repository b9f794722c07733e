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
    pages.add(SettingsSection::Audit, [](const SettingsPageContext& context) -> QWidget* {
        SessionViewModel& session = context.session;
        return new AuditSettingsView(context.agents, [&session] { return AuditSettingsModel::forSession(session); });
    });
    pages.add(SettingsSection::Recordings, [](const SettingsPageContext& context) -> QWidget* {
        SessionViewModel& session = context.session;
        return new RecordingsSettingsView(context.agents,
                                          [&session] { return RecordingsSettingsModel::forSession(session); });
    });
    pages.add(SettingsSection::Guardrails, [](const SettingsPageContext& context) -> QWidget* {
        SessionViewModel& session = context.session;
        return new GuardrailsSettingsView(context.agents,
                                          [&session] { return GuardrailsSettingsModel::forSession(session); });
    });
    pages.add(SettingsSection::Identity, [](const SettingsPageContext& context) -> QWidget* {
        SessionViewModel& session = context.session;
        return new IdentitySettingsView(context.agents,
                                        [&session] { return IdentitySettingsModel::forSession(session); });
    });
    pages.add(SettingsSection::Apps, [](const SettingsPageContext& context) -> QWidget* {
        SessionViewModel& session = context.session;
        return new AppsSettingsView(context.agents, [&session] { return AppsSettingsModel::forSession(session); });
    });
}

} // namespace EmployeeSettingsPages
