#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class MarketplaceEmployeeCard;

// One row of the storefront's grid: up to `columns` cards in cells of equal width, between 320
// and 480 points wide and 18 points apart, the cells centred across the row and filled from the
// leading side. Each card sits at the top of its cell at its own height; the row is as tall as
// its tallest card.
class MarketplaceGridRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumCell = 320;
    static constexpr int maximumCell = 480;
    static constexpr int gap = 18;

    MarketplaceGridRow(QList<MarketplaceEmployeeCard*> cards, int columns, QWidget* parent = nullptr);

    // How many cells a row of this width holds (at least one).
    static int columnsFor(int width);
    // The width of one cell for a row of this width and count of cells.
    static int cellWidth(int width, int columns);

    const QList<MarketplaceEmployeeCard*>& cards() const { return m_cards; }
    int columns() const { return m_columns; }
    // The workers' identifiers, in the row's order.
    QStringList ids() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<MarketplaceEmployeeCard*> m_cards;
    int m_columns;
};
