#include "Views/Projects/CreateProjectView.h"

CreateProjectView::CreateProjectView(AgentListViewModel& vm, std::function<void()> onClose, QWidget* parent)
    : PlaceholderPanel(QStringLiteral("New project"), {}, true, parent)
    , m_vm(vm)
{
    setOnClose(std::move(onClose));
}
