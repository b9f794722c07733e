/*
 * A click calls `closeDetailScreens` before it turns project creation on; the handler holds `vm`
 * by reference, so `vm` must outlive the button.
 */
#include "Views/NewProjectButton.h"

#include "ViewModels/AgentListViewModel.h"

NewProjectButton::NewProjectButton(AgentListViewModel& vm, QWidget* parent)
    : SidebarCreateLabel(QStringLiteral("folder.badge.plus"), QStringLiteral("New project"), parent)
{
    connect(this, &QAbstractButton::clicked, this, [&vm] {
        vm.closeDetailScreens();
        vm.setCreatingProject(true);
    });
}
