/*
 * Closes the detail screens first and then sets the creating-project flag, so the closing call
 * cannot act on the wizard being opened.
 */
#include "Views/Sidebar/NewProjectButton.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"

NewProjectButton::NewProjectButton(AgentListViewModel& vm, QWidget* parent)
    : SidebarCreateLabel(QStringLiteral("folder.badge.plus"), QStringLiteral("New project"), parent)
{
    connect(this, &QAbstractButton::clicked, this, [&vm] {
        vm.navigation().closeDetailScreens();
        vm.navigation().setCreatingProject(true);
    });
}
