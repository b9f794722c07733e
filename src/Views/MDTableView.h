#pragma once

#include "Views/Theme.h"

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
    // The shown cells as they are copied: one line per row, cells separated by tabs.
    QString copyableText() const;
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

    int m_columns = 0;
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
