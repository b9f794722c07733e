/*
 * Passes Kind::Team to startCreateAgent on a click; the view model is captured by reference and
 * must outlive the button.
 */
#include "Views/Sidebar/NewTeamButton.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"

NewTeamButton::NewTeamButton(AgentListViewModel& vm, QWidget* parent)
    : SidebarCreateLabel(QStringLiteral("person.2.fill"), QStringLiteral("New team"), parent)
{
    connect(this, &QAbstractButton::clicked, this,
            [&vm] { vm.navigation().startCreateAgent(CreateAgentViewModel::Kind::Team); });
}
