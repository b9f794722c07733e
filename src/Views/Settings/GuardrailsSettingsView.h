#pragma once

#include "Views/Settings/AgentScopedSection.h"

class GuardrailsBody;
class GuardrailsSettingsModel;

// The settings window's "Guardrails" page: the mandate, permissions and kill switch of the
// employee picked at its top.
class GuardrailsSettingsView : public AgentScopedSection {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Guardrails");
    static inline const QString subtitle =
        QStringLiteral("Permissions and the kill switch — how far this employee may go alone.");

    // Makes the body's model (unparented) when an employee is first picked.
    using MakeModel = std::function<GuardrailsSettingsModel*()>;

    GuardrailsSettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent = nullptr);

    // Null until an employee was first picked.
    GuardrailsBody* guardrailsBody() const;
};
