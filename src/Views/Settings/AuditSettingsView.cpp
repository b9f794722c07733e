/*
 * Gives the shared section a factory that wraps a newly made model in an AuditBody, and hands that
 * body back typed.
 */
#include "Views/Settings/AuditSettingsView.h"

#include "Views/Settings/AuditBody.h"

AuditSettingsView::AuditSettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent)
    : AgentScopedSection(title, subtitle, context,
                         [makeModel = std::move(makeModel)] { return new AuditBody(makeModel()); }, parent)
{
}

AuditBody* AuditSettingsView::auditBody() const
{
    // The factory above makes nothing but an AuditBody, so the cast needs no check.
    return static_cast<AuditBody*>(body());
}
