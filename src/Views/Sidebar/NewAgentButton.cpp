/*
 * Routes a click to startCreateAgent with Kind::Solo; only a reference to the view model is
 * captured, so it must outlive the button.
 */
#include "Views/Sidebar/NewAgentButton.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"

NewAgentButton::NewAgentButton(AgentListViewModel& vm, QWidget* parent)
    : SidebarCreateLabel(QStringLiteral("plus.circle.fill"), QStringLiteral("New employee"), parent)
{
    connect(this, &QAbstractButton::clicked, this,
            [&vm] { vm.navigation().startCreateAgent(CreateAgentViewModel::Kind::Solo); });
}
