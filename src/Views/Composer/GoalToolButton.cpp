/*
 * Runs the goal pill, which toggles a popover panel, and the sheet for composing a goal. The
 * panel's callback closes the popover and then asks the row model to compose; the sheet opens on
 * the model's composeRequested signal, so a request raised elsewhere opens it too.
 */
#include "Views/Composer/GoalToolButton.h"

#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "Views/Goals/ChatGoalToolPanel.h"
#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Goals/GoalComposerSheet.h"
#include "Views/Tools/ToolPopover.h"

#include <QHBoxLayout>

GoalToolButton::GoalToolButton(ComposerToolRowModel& row, bool compact, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
{
    m_pill = new ComposerLabeledTool(QStringLiteral("target"), QStringLiteral("Goal"), QStringLiteral("Goals"), compact);
    m_pill->setObjectName(QStringLiteral("goalTool"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pill);
    connect(m_pill, &QAbstractButton::clicked, this, &GoalToolButton::toggle);
    connect(&m_row, &ComposerToolRowModel::goalChanged, this, [this] { m_pill->setBadge(m_row.goalBadge()); });
    connect(&m_row, &ComposerToolRowModel::composeRequested, this, &GoalToolButton::openSheet);
    // goalChanged reports later changes only, so the first badge is read here.
    m_pill->setBadge(m_row.goalBadge());
}

void GoalToolButton::setCompact(bool compact)
{
    m_pill->setCompact(compact);
}

void GoalToolButton::toggle()
{
    if (m_popover) {
        m_popover->close();
        return;
    }
    auto* panel = new ChatGoalToolPanel(m_row.goal(), [this] {
        if (m_popover)
            m_popover->close();
        m_row.compose();
    });
    m_popover = new ToolPopover(panel, m_pill);
    // Clearing m_popover on the closed signal, however the popover came to close, makes the next
    // click build a fresh panel and popover.
    connect(m_popover, &ToolPopover::closed, this, [this] {
        m_pill->setActive(false);
        m_popover = nullptr;
    });
    m_pill->setActive(true);
    m_popover->open();
}

void GoalToolButton::openSheet()
{
    // While m_sheet is set a further request is ignored, so a second sheet does not stack on the
    // first.
    if (m_sheet)
        return;
    m_sheet = new GoalComposerSheet(m_row.goal(), m_row.subjectName(), window());
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
}
