#pragma once

#include "Views/Settings/AgentScopedSection.h"

class RecordingsBody;
class RecordingsSettingsModel;

// The settings window's "Recordings" page: the phone calls of the employee picked at its top.
class RecordingsSettingsView : public AgentScopedSection {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Recordings");
    static inline const QString subtitle = QStringLiteral("Call history and transcripts of what was said.");

    // Makes the body's model (unparented) when an employee is first picked.
    using MakeModel = std::function<RecordingsSettingsModel*()>;

    RecordingsSettingsView(SettingsAgentContext& context, MakeModel makeModel, QWidget* parent = nullptr);

    // Null until an employee was first picked.
    RecordingsBody* recordingsBody() const;
};
