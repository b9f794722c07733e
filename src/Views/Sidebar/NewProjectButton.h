#pragma once

#include "Views/Sidebar/SidebarCreateLabel.h"

class AgentListViewModel;

// "New project": leaves every full-page screen of the detail area and opens the
// new-project wizard.
class NewProjectButton : public SidebarCreateLabel {
    Q_OBJECT
public:
    explicit NewProjectButton(AgentListViewModel& vm, QWidget* parent = nullptr);
};
