#include "Views/Settings/EmployeeSettingsPages.h"

#include "ViewModels/Settings/AuditSettingsModel.h"
#include "ViewModels/Settings/GuardrailsSettingsModel.h"
#include "ViewModels/Settings/IdentitySettingsModel.h"
#include "ViewModels/Settings/RecordingsSettingsModel.h"
#include "Views/Settings/AuditSettingsView.h"
#include "Views/Settings/GuardrailsSettingsView.h"
#include "Views/Settings/IdentitySettingsView.h"
#include "Views/Settings/LaterAgentPageBody.h"
#include "Views/Settings/RecordingsSettingsView.h"
#include "Views/Settings/SettingsPageContext.h"
#include "Views/Settings/SettingsPageViews.h"

namespace EmployeeSettingsPages {

namespace {

struct LaterPage {
    SettingsSection section;
    QString title;
    QString subtitle;
};

} // namespace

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
    const QList<LaterPage> later{
        {SettingsSection::Apps, QStringLiteral("Apps"),
         QStringLiteral("Integrations — what this employee is connected to, and what it can connect to.")},
    };
    for (const LaterPage& page : later)
        pages.add(page.section, [page](const SettingsPageContext& context) -> QWidget* {
            return new AgentScopedSection(page.title, page.subtitle, context.agents,
                                          [] { return new LaterAgentPageBody; });
        });
}

} // namespace EmployeeSettingsPages
