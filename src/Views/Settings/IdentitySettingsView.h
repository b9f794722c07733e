#pragma once

#include "Views/Settings/AgentScopedSection.h"

class IdentityBody;
class IdentitySettingsModel;

// The settings window's "Identity" page: the name, reply language and phone voice of the
// employee picked at its top, and the account's company profile.
class IdentitySettingsView : public AgentScopedSection {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Identity");
    static inline const QString subtitle = QStringLiteral("Voice, style and the name leads know this employee by.");

    // Makes the body's model (unparented) when an employee is first picked.
    using MakeModel = std::function<IdentitySettingsModel*()>;

    IdentitySettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent = nullptr);

    // Null until an employee was first picked.
    IdentityBody* identityBody() const;
};
