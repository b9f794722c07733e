#pragma once

#include "Views/Settings/AgentScopedSection.h"

class AuditBody;
class AuditSettingsModel;

// The settings window's "Audit" page: the run log of the employee picked at its top.
class AuditSettingsView : public AgentScopedSection {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Audit");
    static inline const QString subtitle =
        QStringLiteral("Full action log — every run this employee started, with status and time.");

    // Makes the body's model (unparented) when an employee is first picked.
    using MakeModel = std::function<AuditSettingsModel*()>;

    AuditSettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent = nullptr);

    // Null until an employee was first picked.
    AuditBody* auditBody() const;
};
