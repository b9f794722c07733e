#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

// Items in columns of equal width, as many at least `minCellWidth` wide as the width holds
// (`spacing` apart, and at least one column), filled row by row. Each item sits at the top
// of its cell, as tall as it is at the cell's width, and a row is as tall as its tallest
// item; rows are `rowSpacing` apart. Hidden items take no cell.
class AdaptiveGridLayout : public QLayout {
    Q_OBJECT
public:
    AdaptiveGridLayout(int minCellWidth, int spacing, int rowSpacing, QWidget* parent = nullptr);
    ~AdaptiveGridLayout() override;

    // How many columns a width holds.
    static int columnCount(int width, int minCellWidth, int spacing);
    int columnCount(int width) const { return columnCount(width, m_minCellWidth, m_spacing); }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Two columns wide.
    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

private:
    // The cell of every shown item, in item order, within `rect`.
    QList<QRect> cells(const QRect& rect) const;

    int m_minCellWidth;
    int m_spacing;
    int m_rowSpacing;
    QList<QLayoutItem*> m_items;
};
