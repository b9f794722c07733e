#pragma once

#include "Views/Settings/AgentScopedSection.h"

class AppsBody;
class AppsSettingsModel;

// The settings window's "Apps" page: what the employee picked at its top is connected to, the
// payout accounts, the connectors on offer and the outside APIs that take a key.
class AppsSettingsView : public AgentScopedSection {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Apps");
    static inline const QString subtitle =
        QStringLiteral("Integrations \u2014 what this employee is connected to, and what it can connect to.");

    // Makes the body's model (unparented) when an employee is first picked.
    using MakeModel = std::function<AppsSettingsModel*()>;

    AppsSettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent = nullptr);

    // Null until an employee was first picked.
    AppsBody* appsBody() const;
};
