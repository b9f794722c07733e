#pragma once

#include "ViewModels/Composer/ComposerToolRowModel.h"

#include <QPointer>
#include <QToolButton>

class QAction;
class QMenu;
#include "Views/Tools/ToolPopover.h"

// The round "…" menu of the composer's tool row, in team chats and the chats of
// ordinary employees: "Loop mode", and in a team chat "Coordination", "Budget & usage"
// and the checkable "Focus mode — replies only". The first three open their panel above
// the button; the focus switch is stored at once.
class MoreToolsButton : public QToolButton {
    Q_OBJECT
public:
    static inline const QString loopText = QStringLiteral("Loop mode");
    static inline const QString coordinationText = QStringLiteral("Coordination");
    static inline const QString budgetText = QStringLiteral("Budget & usage");
    static inline const QString focusText = QStringLiteral("Focus mode \u2014 replies only");

    explicit MoreToolsButton(ComposerToolRowModel& row, QWidget* parent = nullptr);

    QMenu* toolsMenu() const { return m_menu; }
    // The menu's entries, in order.
    QList<QAction*> entries() const;
    // Opens the popover of an entry as choosing it does.
    void openPanel(ComposerToolRowModel::MoreEntry entry);
    // The popover open now, if any.
    ToolPopover* popover() const { return m_popover; }

    QSize sizeHint() const override { return {28, 28}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* panelFor(ComposerToolRowModel::MoreEntry entry);

    ComposerToolRowModel& m_row;
    QMenu* m_menu = nullptr;
    QPointer<ToolPopover> m_popover;
};
