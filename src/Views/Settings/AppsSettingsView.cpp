/*
 * Gives the shared section a factory that wraps a newly made model in an AppsBody, and hands that
 * body back typed.
 */
#include "Views/Settings/AppsSettingsView.h"

#include "Views/Settings/AppsBody.h"

AppsSettingsView::AppsSettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent)
    : AgentScopedSection(title, subtitle, context,
                         [makeModel = std::move(makeModel)] { return new AppsBody(makeModel()); }, parent)
{
}

AppsBody* AppsSettingsView::appsBody() const
{
    // The factory above makes nothing but an AppsBody, so the cast needs no check.
    return static_cast<AppsBody*>(body());
}
