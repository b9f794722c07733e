#pragma once

#include "Views/Sidebar/SidebarStatusPill.h"

class AgentListViewModel;

// The pill that keeps an employee or team being created in view while the user is on
// another screen: a spinner, "Creating employee…" / "Creating team…" ("Review employee" /
// "Review team" once the result waits for review) over the name being created. A click
// shows the creation wizard again as it was.
class CreatingAgentPill : public SidebarStatusPill {
    Q_OBJECT
public:
    explicit CreatingAgentPill(AgentListViewModel& vm, QWidget* parent = nullptr);

    // Re-reads the creation flow.
    void refresh();

private:
    AgentListViewModel& m_vm;
};
