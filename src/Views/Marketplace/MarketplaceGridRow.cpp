/*
 * Places a row of cards by hand, without a layout. The static functions turn a width into a column
 * count and a cell width, and both the height calculation and resizeEvent use that same cell
 * width, so the reported height fits the cards as placed.
 */
#include "Views/Marketplace/MarketplaceGridRow.h"

#include "Views/Marketplace/MarketplaceEmployeeCard.h"

#include <algorithm>

MarketplaceGridRow::MarketplaceGridRow(QList<MarketplaceEmployeeCard*> cards, int columns, QWidget* parent)
    : QWidget(parent)
    , m_cards(std::move(cards))
    , m_columns(std::max(1, columns))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The row becomes the cards' parent and so deletes them; the pointers must not be null.
    for (MarketplaceEmployeeCard* card : std::as_const(m_cards))
        card->setParent(this);
}

int MarketplaceGridRow::columnsFor(int width)
{
    // n cells need n * 320 + (n - 1) * 18, hence the added gap: 996 gives 1014 / 338 = 3 columns,
    // 995 only 2.
    return std::max(1, (width + gap) / (minimumCell + gap));
}

int MarketplaceGridRow::cellWidth(int width, int columns)
{
    const int columnCount = std::max(1, columns);
    return std::max(1, std::min(maximumCell, (width - (columnCount - 1) * gap) / columnCount));
}

QStringList MarketplaceGridRow::ids() const
{
    QStringList out;
    for (const MarketplaceEmployeeCard* card : m_cards)
        out.append(card->worker().id());
    return out;
}

int MarketplaceGridRow::heightForWidth(int width) const
{
    const int cell = cellWidth(width, m_columns);
    int tallest = 0;
    for (const MarketplaceEmployeeCard* card : m_cards)
        tallest = std::max(tallest, card->heightForWidth(cell));
    return tallest;
}

QSize MarketplaceGridRow::sizeHint() const
{
    const int width = m_columns * minimumCell + (m_columns - 1) * gap;
    return {width, heightForWidth(width)};
}

void MarketplaceGridRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int cell = cellWidth(width(), m_columns);
    const int used = m_columns * cell + (m_columns - 1) * gap;
    // Counts columns, not cards, so a partly filled row lines up with full ones. One column in 600
    // is capped at 480 and starts at 60.
    const int left = std::max(0, (width() - used) / 2);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        MarketplaceEmployeeCard* card = m_cards.at(i);
        card->setGeometry(left + int(i) * (cell + gap), 0, cell, card->heightForWidth(cell));
    }
}
