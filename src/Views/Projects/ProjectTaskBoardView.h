#pragma once

#include "Models/Agents/ProjectAssigneeOption.h"
#include "Models/Projects/ProjectTask.h"

#include <QList>
#include <QWidget>

class CardButton;
class ProjectDetailModel;
class ProjectTaskBoardModel;
class ProjectTaskRow;
class QComboBox;
class SectionFailureRow;
class WindowedColumn;
class SymbolLabel;
class ThemedLabel;
class ThemedLineEdit;

// The Tasks tab: the board in the screen's titled card. The notice that a card starts only
// with an assignee; the row to write a card (text, assignee, "Add"), or on an archived
// project the notice that it takes no new work; "No work on the board yet." for an empty
// board; one row per card, in the service's order, windowed: only the cards near what the
// page's scroll area shows have a row widget, and a card keeps its row while it stays as drawn;
// a refresh that replaced some cards in their places reads only their rows again.
class ProjectTaskBoardView : public QWidget {
    Q_OBJECT
public:
    explicit ProjectTaskBoardView(ProjectDetailModel& screen, QWidget* parent = nullptr);

    ThemedLineEdit* draftField() const { return m_draft; }
    QComboBox* assigneePicker() const { return m_picker; }
    CardButton* addButton() const { return m_add; }
    QWidget* addRow() const { return m_addRow; }
    SymbolLabel* archivedNotice() const { return m_archived; }
    ThemedLabel* emptyLabel() const { return m_empty; }
    // Why the tasks could not be read, with Retry, while they never were.
    SectionFailureRow* failureRow() const { return m_failure; }
    // The cards' rows that exist now, in the board's order.
    QList<ProjectTaskRow*> rows() const;
    WindowedColumn* rowsColumn() const { return m_rowsColumn; }

private:
    void syncAddRow();
    void syncPicker();
    void syncRows();

    ProjectDetailModel& m_screen;
    ProjectTaskBoardModel& m_board;
    QWidget* m_addRow = nullptr;
    ThemedLineEdit* m_draft = nullptr;
    QComboBox* m_picker = nullptr;
    CardButton* m_add = nullptr;
    SymbolLabel* m_archived = nullptr;
    ThemedLabel* m_empty = nullptr;
    SectionFailureRow* m_failure = nullptr;
    WindowedColumn* m_rowsColumn = nullptr;
    QList<ProjectTask> m_tasks;
    // The picker's choices as it lists them.
    QList<ProjectAssigneeOption> m_pickerItems;
};
