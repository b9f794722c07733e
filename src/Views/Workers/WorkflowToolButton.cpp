/*
 * Ties a pill button to two things it opens: a popover holding the launcher panel, and a delete
 * confirmation that takes the popover's place. m_popover doubles as the open state: openPopover
 * sets it, the popover's closed signal clears it, and toggle reads it to pick a direction. The
 * panel reports back through three callbacks, which close the popover before they act.
 */
#include "Views/Workers/WorkflowToolButton.h"

#include "Models/Text/OutsideName.h"
#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/AlertBox.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"
#include "Views/Workers/WorkerLauncherPanel.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <utility>

WorkflowToolButton::WorkflowToolButton(WorkerLauncherModel& model, bool compact, std::function<void()> onCreate,
                                       std::function<void(const QString&)> onEditId, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_onCreate(std::move(onCreate))
    , m_onEditId(std::move(onEditId))
{
    m_pill = new ComposerLabeledTool(QStringLiteral("play.circle"), QStringLiteral("Workflow"),
                                     QStringLiteral("Workflow automation \u2014 run a linked worker"), compact);
    m_pill->setObjectName(QStringLiteral("workflowTool"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pill);
    connect(m_pill, &QAbstractButton::clicked, this, &WorkflowToolButton::toggle);
}

void WorkflowToolButton::setCompact(bool compact)
{
    m_pill->setCompact(compact);
}

void WorkflowToolButton::closePopover()
{
    if (m_popover)
        m_popover->close();
}

void WorkflowToolButton::toggle()
{
    if (m_popover)
        closePopover();
    else
        openPopover();
}

void WorkflowToolButton::openPopover()
{
    auto* panel = new WorkerLauncherPanel(
        m_model,
        [this] {
            closePopover();
            if (m_onCreate)
                m_onCreate();
        },
        [this](const WorkerLauncherRow& row) {
            closePopover();
            if (m_onEditId)
                m_onEditId(row.id);
        },
        [this](const WorkerLauncherRow& row) { confirmDelete(row); });
    m_popover = new ToolPopover(panel, m_pill);
    // Connected before open(), so a close from any cause resets the pill and clears the pointer
    // that toggle and the reopening check below rely on.
    connect(m_popover, &ToolPopover::closed, this, [this] {
        m_pill->setActive(false);
        m_popover = nullptr;
    });
    m_pill->setActive(true);
    m_popover->open();
}

void WorkflowToolButton::confirmDelete(const WorkerLauncherRow& row)
{
    closePopover();
    // The member is emptied before the earlier box closes, so that box's finished handler no
    // longer finds itself in m_confirmation and does not reopen the launcher under the new
    // question.
    if (const QPointer<AlertBox> earlier = std::exchange(m_confirmation, nullptr))
        earlier->close();
    auto* box = new AlertBox(QMessageBox::Warning, QStringLiteral("Delete ") + OutsideName::inText(row.name) + u'?',
                             QStringLiteral("This cannot be undone."), this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* confirm = box->addAction(QStringLiteral("Delete worker"), QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // The row is captured by value because the answer comes after this call has returned.
    connect(box, &QMessageBox::finished, this, [this, box, confirm, row] {
        if (box->clickedButton() == confirm) {
            auto removing = m_model.remove(row); // runs on by itself
        }
        // Reopens for the current box alone, and not when the button is hidden or a launcher is
        // already open.
        if (m_confirmation == box && isVisible() && !m_popover)
            openPopover();
    });
    m_confirmation = box;
    box->open();
}
