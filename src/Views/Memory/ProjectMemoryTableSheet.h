#pragma once

#include "Views/Memory/ProjectTableRowSheet.h"

#include "Views/Widgets/ThemedDialog.h"
#include <QPointer>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QTableView;
class ProjectMemoryTableModel;
class ThemedSpinner;

// The rows of one knowledge table as a read-only grid that scrolls both ways: fixed columns
// 150 points wide, at most two lines a cell, the column names in the header. A spinner
// stands until the first rows arrive, the failure's text when they never did. A click on a
// row opens its editor, "Add row" the editor of a new one; the grid reads its rows again
// after either wrote something.
class ProjectMemoryTableSheet : public ThemedDialog {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 680;
    static constexpr int minimumHeight = 460;
    static constexpr int cellWidth = 150;
    static constexpr int cellPaddingX = 10;
    static constexpr int cellPaddingY = 8;

    // Starts the first read of the rows.
    explicit ProjectMemoryTableSheet(ProjectMemoryTableModel& model, QWidget* parent = nullptr);

    ProjectMemoryTableModel& model() const { return m_model; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* columnsLabel() const { return m_columns; }
    QAbstractButton* addRowButton() const { return m_addRow; }
    QAbstractButton* doneButton() const { return m_done; }
    QTableView* grid() const { return m_grid; }
    QLabel* footerLabel() const { return m_footer; }
    QLabel* errorLabel() const { return m_error; }
    ThemedSpinner* spinner() const { return m_spinner; }
    // The row editor while it is open.
    ProjectTableRowSheet* editorSheet() const { return m_editor; }

    // Opens the editor of the grid's row `row`, or of a new row.
    void openEditor(std::optional<int> row);

protected:

private:
    void sync();
    void fitRows();
    void applyTheme() override;

    ProjectMemoryTableModel& m_model;
    QLabel* m_title = nullptr;
    QLabel* m_columns = nullptr;
    QAbstractButton* m_addRow = nullptr;
    QAbstractButton* m_done = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_loaded = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_footer = nullptr;
    QLabel* m_error = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    QPointer<ProjectTableRowSheet> m_editor;
};
