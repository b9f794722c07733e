#pragma once

#include "Views/Widgets/Theme.h"

#include <QList>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// A Markdown table: a header row and body rows in a rounded, outlined card. Every column is
// as wide as its widest cell, header included, padding included, but at most 360 points; a
// longer cell wraps and its row grows. The table keeps its natural width: when that is wider
// than the space it is given, it scrolls sideways (wheel or trackpad) without a scroll bar.
// Rows with fewer cells than the header show empty cells; cells beyond the header are not
// shown. Cell text is inline Markdown; links in it open through the handler given.
// However wide or long the table, it lays out at most MarkdownDisplayBudget's columns and
// rows; a line under the last row then says what it leaves out. Copying takes every cell.
class MDTableView : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxColumnWidth = 360;
    static constexpr int cellPaddingX = 14;
    static constexpr int cellPaddingY = 10;

    MDTableView(QStringList headers, QList<QStringList> rows, Appearance appearance,
                QWidget* parent = nullptr);

    // Called with a link's address when the user clicks it.
    void setLinkHandler(std::function<void(const QString&)> handler) { m_linkHandler = std::move(handler); }

    const QList<int>& columnWidths() const { return m_columnWidths; }
    // The full width of the table, wider than the view when it scrolls.
    int contentWidth() const { return m_contentWidth; }
    int scrollOffset() const { return m_scroll; }
    void setScrollOffset(int offset);
    // The table as it is copied: one line per row, cells separated by tabs, the header's
    // columns of every row, those not shown included.
    QString copyableText() const;
    // What the table leaves out (empty when it shows everything).
    const QString& note() const { return m_noteText; }
    int shownColumnCount() const { return m_columns; }
    int shownRowCount() const { return int(m_rows.size()) - 1; }
    QString anchorAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell {
        std::unique_ptr<QTextDocument> doc;
        QRect rect; // of the text, in table coordinates
    };
    void measure();
    const Cell* cellAt(const QPoint& point) const;

    QStringList m_headers;
    QList<QStringList> m_allRows; // every body row, as given
    int m_columns = 0;
    QString m_noteText;
    std::unique_ptr<QTextDocument> m_note;
    QRect m_noteRect;
    std::vector<std::vector<Cell>> m_rows; // the header row first
    QList<int> m_columnWidths;
    QList<int> m_rowHeights;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_scroll = 0;
    Appearance m_appearance;
    QString m_pressedAnchor;
    std::function<void(const QString&)> m_linkHandler;
};
