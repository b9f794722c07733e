#pragma once

#include "Views/Sidebar/SidebarCreateLabel.h"

class AgentListViewModel;

// "New team": starts the creation of a team, or shows a creation under way again as it
// was.
class NewTeamButton : public SidebarCreateLabel {
    Q_OBJECT
public:
    explicit NewTeamButton(AgentListViewModel& vm, QWidget* parent = nullptr);
};
