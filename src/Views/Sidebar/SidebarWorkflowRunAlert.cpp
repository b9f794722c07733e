#include "Views/Sidebar/SidebarWorkflowRunAlert.h"

#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Views/Widgets/AlertBox.h"

#include <QApplication>

SidebarWorkflowRunAlert& SidebarWorkflowRunAlert::of(WorkerRunViewModel& model)
{
    if (SidebarWorkflowRunAlert* alert = find(model))
        return *alert;
    return *new SidebarWorkflowRunAlert(model);
}

SidebarWorkflowRunAlert* SidebarWorkflowRunAlert::find(const WorkerRunViewModel& model)
{
    return model.findChild<SidebarWorkflowRunAlert*>(QString(), Qt::FindDirectChildrenOnly);
}

SidebarWorkflowRunAlert::SidebarWorkflowRunAlert(WorkerRunViewModel& model)
    : QObject(&model)
    , m_model(model)
{
    // Only a failed start records an error (polling failures never do).
    connect(&model, &WorkerRunViewModel::errorChanged, this, [this] {
        if (m_model.error())
            present();
    });
}

void SidebarWorkflowRunAlert::present()
{
    if (m_box)
        return;
    QWidget* over = m_host ? m_host->window() : QApplication::activeWindow();
    const std::optional<QString> error = m_model.error();
    auto* box = new AlertBox(QMessageBox::Warning, title, error ? *error : QStringLiteral("Please try again."), over);
    box->addAction(QStringLiteral("OK"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<WorkerRunViewModel> model(&m_model);
    connect(box, &QMessageBox::finished, this, [model] {
        if (model && model->error())
            model->setError(std::nullopt);
    });
    m_box = box;
    box->open();
}
