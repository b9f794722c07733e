/*
 * Builds the employee-scoped page by handing its base a factory that makes a body around a fresh
 * model.
 */
#include "Views/Settings/IdentitySettingsView.h"

#include "Views/Settings/IdentityBody.h"

IdentitySettingsView::IdentitySettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent)
    : AgentScopedSection(title, subtitle, context,
                         [makeModel = std::move(makeModel)] { return new IdentityBody(makeModel()); }, parent)
{
}

IdentityBody* IdentitySettingsView::identityBody() const
{
    // The constructor's factory makes nothing but IdentityBody, so the static cast holds; a null
    // body stays null.
    return static_cast<IdentityBody*>(body());
}
