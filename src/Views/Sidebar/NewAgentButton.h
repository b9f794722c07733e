#pragma once

#include "Views/Sidebar/SidebarCreateLabel.h"

class AgentListViewModel;

// "New employee": starts the creation of one employee, or shows a creation under way
// again as it was.
class NewAgentButton : public SidebarCreateLabel {
    Q_OBJECT
public:
    explicit NewAgentButton(AgentListViewModel& vm, QWidget* parent = nullptr);
};
