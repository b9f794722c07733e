/*
 * Gives the employee-scoped section a factory that makes a new model and wraps it in a
 * GuardrailsBody.
 */
#include "Views/Settings/GuardrailsSettingsView.h"

#include "Views/Settings/GuardrailsBody.h"

GuardrailsSettingsView::GuardrailsSettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent)
    : AgentScopedSection(title, subtitle, context,
                         [makeModel = std::move(makeModel)] { return new GuardrailsBody(makeModel()); }, parent)
{
}

GuardrailsBody* GuardrailsSettingsView::guardrailsBody() const
{
    // The static cast holds because the factory above makes nothing but a GuardrailsBody; null
    // stays null.
    return static_cast<GuardrailsBody*>(body());
}
