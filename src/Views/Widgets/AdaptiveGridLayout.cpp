/*
 * Measuring and placing both go through cells(), so the height reported for a width is the one
 * setGeometry() fills at that width. Nothing is cached: each call works the cells out again from
 * the items' present state.
 */
#include "Views/Widgets/AdaptiveGridLayout.h"

#include <algorithm>

namespace {

int heightAt(const QLayoutItem& item, int width)
{
    return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
}

} // namespace

AdaptiveGridLayout::AdaptiveGridLayout(int minCellWidth, int spacing, int rowSpacing, QWidget* parent)
    : QLayout(parent), m_minCellWidth(minCellWidth), m_spacing(spacing), m_rowSpacing(rowSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveGridLayout::~AdaptiveGridLayout()
{
    // The layout owns its items; takeAt() gives null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

int AdaptiveGridLayout::columnCount(int width, int minCellWidth, int spacing)
{
    // The last column has no gap after it, so one spacing is added to the width first: 620 wide
    // with cells of 200 and gaps of 10 gives 630 / 210 = 3.
    return std::max(1, (width + spacing) / (minCellWidth + spacing));
}

void AdaptiveGridLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* AdaptiveGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int AdaptiveGridLayout::heightForWidth(int width) const
{
    int height = 0;
    // QRect::bottom() is top + height - 1, hence the 1. Measuring cells leaves out the row spacing
    // added after the last row.
    for (const QRect& cell : cells(QRect(0, 0, width, 0)))
        height = std::max(height, cell.bottom() + 1);
    return height;
}

QSize AdaptiveGridLayout::sizeHint() const
{
    const int width = 2 * m_minCellWidth + m_spacing;
    return {width, heightForWidth(width)};
}

void AdaptiveGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QRect> placed = cells(rect);
    // cells() skips empty items, so its result has its own index; both must use the same isEmpty()
    // test to stay in step.
    int at = 0;
    for (QLayoutItem* item : std::as_const(m_items))
        if (!item->isEmpty())
            item->setGeometry(placed[at++]);
}

QList<QRect> AdaptiveGridLayout::cells(const QRect& rect) const
{
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty())
            shown.append(item);
    const int columns = columnCount(rect.width());
    const int cellWidth = std::max(1, (rect.width() - (columns - 1) * m_spacing) / columns);
    QList<QRect> out;
    int top = rect.top();
    for (qsizetype first = 0; first < shown.size(); first += columns) {
        const qsizetype last = std::min<qsizetype>(first + columns, shown.size());
        int rowHeight = 0;
        for (qsizetype i = first; i < last; ++i) {
            const int height = heightAt(*shown[i], cellWidth);
            rowHeight = std::max(rowHeight, height);
            out.append(QRect(rect.left() + int(i - first) * (cellWidth + m_spacing), top, cellWidth, height));
        }
        top += rowHeight + m_rowSpacing;
    }
    return out;
}
