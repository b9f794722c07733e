#pragma once

#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Widgets/PlaceholderPanel.h"

#include <functional>
#include <optional>

// The storefront of ready-made employees, told which team or project a hire is meant
// for. Here a plain panel with its close action; the storefront comes with the
// marketplace screens.
class MarketplaceView : public PlaceholderPanel {
    Q_OBJECT
public:
    using Target = AgentListViewModel::Target;

    MarketplaceView(std::function<void()> onClose, std::optional<Target> hireTeam, std::optional<Target> hireProject,
                    QWidget* parent = nullptr);

    const std::optional<Target>& hireTeam() const { return m_hireTeam; }
    const std::optional<Target>& hireProject() const { return m_hireProject; }

private:
    std::optional<Target> m_hireTeam;
    std::optional<Target> m_hireProject;
};
