#include "Views/Workers/WorkflowToolButton.h"

#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Workers/WorkerLauncherPanel.h"

#include <QHBoxLayout>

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
    if (m_popover) {
        closePopover();
        return;
    }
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
        });
    m_popover = new ToolPopover(panel, m_pill);
    connect(m_popover, &ToolPopover::closed, this, [this] {
        m_pill->setActive(false);
        m_popover = nullptr;
    });
    m_pill->setActive(true);
    m_popover->open();
}
