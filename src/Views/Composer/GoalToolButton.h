#pragma once

#include <QPointer>
#include <QWidget>

class ComposerLabeledTool;
class ComposerToolRowModel;
#include "Views/Goals/GoalComposerSheet.h"
#include "Views/Tools/ToolPopover.h"

// The "Goal" pill of the composer's tool row, with the number of live goals once a list
// has arrived. It opens the goal panel above it; the panel's compose action closes the
// panel and opens the goal set-up sheet. "orvn.openGoalTool" naming this chat opens the
// sheet too (the row's model filters it), leaving an open panel as it is.
class GoalToolButton : public QWidget {
    Q_OBJECT
public:
    GoalToolButton(ComposerToolRowModel& row, bool compact, QWidget* parent = nullptr);

    ComposerLabeledTool* pill() const { return m_pill; }
    void setCompact(bool compact);
    ToolPopover* popover() const { return m_popover; }
    bool isOpen() const { return m_popover != nullptr; }
    // The set-up sheet while it is shown.
    GoalComposerSheet* sheet() const { return m_sheet; }

private:
    void toggle();
    void openSheet();

    ComposerToolRowModel& m_row;
    ComposerLabeledTool* m_pill = nullptr;
    QPointer<ToolPopover> m_popover;
    QPointer<GoalComposerSheet> m_sheet;
};
