#pragma once

#include "Views/Settings/AgentScopedBody.h"

class SettingsInfoCard;

// The body of an employee page that comes in a later version: under the picker, the note that
// says so, whichever employee is picked.
class LaterAgentPageBody : public AgentScopedBody {
    Q_OBJECT
public:
    explicit LaterAgentPageBody(QWidget* parent = nullptr);

    void showAgent(const Agent&) override {}
    SettingsInfoCard* note() const { return m_note; }

private:
    SettingsInfoCard* m_note;
};
