#pragma once

#include "Models/Artifacts/ChatTablePreview.h"

#include <QWidget>

class QLabel;
class QScrollArea;

// A workspace table in the artifact preview: its description when it has a non-empty one,
// the count line ("<total> row[s] · showing first <delivered>"), and a grid of the columns
// and delivered rows in a frame that scrolls both ways. Cells are looked up by column
// identifier and read through ChatTableCellText.
class ArtifactTableView : public QWidget {
    Q_OBJECT
public:
    explicit ArtifactTableView(ChatTablePreview table, QWidget* parent = nullptr);

    // "12 rows · showing first 3".
    static QString countLine(qint64 total, qsizetype delivered);

    QLabel* descriptionLabel() const { return m_description; } // null when not shown
    QLabel* countLabel() const { return m_count; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The text of a grid cell: row 0 is the header.
    QString cellText(int row, int column) const;
    int gridRowCount() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColours();

    ChatTablePreview m_table;
    QLabel* m_description = nullptr;
    QLabel* m_count = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_grid = nullptr;
    QList<QList<QLabel*>> m_cells;
    QWidget* m_rule = nullptr;
};
