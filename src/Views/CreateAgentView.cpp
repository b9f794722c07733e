/*
 * Titles a closable panel after the kind being created and retitles it whenever the flow's kind
 * changes. The flow is held by reference, so it must outlive the panel.
 */
#include "Views/CreateAgentView.h"

#include "ViewModels/CreateAgentViewModel.h"

CreateAgentView::CreateAgentView(CreateAgentViewModel& vm, std::optional<QString> destinationProjectLabel,
                                 std::function<void()> onClose, QWidget* parent)
    : PlaceholderPanel({}, {}, true, parent)
    , m_vm(vm)
    , m_destination(std::move(destinationProjectLabel))
{
    connect(&m_vm, &CreateAgentViewModel::kindChanged, this, &CreateAgentView::sync);
    if (m_destination)
        setDetail(QStringLiteral("For ") + *m_destination);
    setOnClose(std::move(onClose));
    // The base got an empty title, so the first one is set here, before any kindChanged arrives.
    sync();
}

void CreateAgentView::sync()
{
    setTitle(m_vm.kind() == CreateAgentViewModel::Kind::Team ? QStringLiteral("New team")
                                                              : QStringLiteral("New employee"));
}
