#pragma once

#include "Views/Widgets/PlaceholderPanel.h"

#include <functional>

class AgentListViewModel;

// The new-project wizard on the shared directory. Here a plain panel on the home
// backdrop with its close action; the wizard comes with the project creation screens.
class CreateProjectView : public PlaceholderPanel {
    Q_OBJECT
public:
    CreateProjectView(AgentListViewModel& vm, std::function<void()> onClose, QWidget* parent = nullptr);

private:
    AgentListViewModel& m_vm;
};
