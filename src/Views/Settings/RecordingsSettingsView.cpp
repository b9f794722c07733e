/*
 * Gives the base section a factory that builds the body around a newly made model, and hands that
 * body back under its concrete type.
 */
#include "Views/Settings/RecordingsSettingsView.h"

#include "Views/Settings/RecordingsBody.h"

RecordingsSettingsView::RecordingsSettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent)
    : AgentScopedSection(title, subtitle, context,
                         [makeModel = std::move(makeModel)] { return new RecordingsBody(makeModel()); }, parent)
{
}

RecordingsBody* RecordingsSettingsView::recordingsBody() const
{
    return static_cast<RecordingsBody*>(body());
}
