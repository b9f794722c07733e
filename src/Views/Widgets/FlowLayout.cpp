/*
 * Breaks a sequence of item sizes into rows and places them. The static functions work on plain
 * sizes: sizeThatFits() measures and placements() positions, both breaking lines through rows(),
 * so the height reported for a width matches the frames set at that width. The overrides feed them
 * from itemSizes(), where an invalid size marks an item that takes no room but keeps its index.
 * The setters call invalidate() so that Qt measures and places again.
 */
#include "Views/Widgets/FlowLayout.h"

#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

struct RowExtent {
    int width = 0;
    int height = 0;
};

// The width is the items plus the gaps between them: three items of 40 with a spacing of 8 take
// 120 + 16 = 136. The height is that of the tallest item; an empty row measures 0 by 0.
RowExtent extent(const FlowLayout::Row& row, int spacing)
{
    RowExtent out;
    for (const auto& entry : row) {
        out.width += entry.size.width();
        out.height = std::max(out.height, entry.size.height());
    }
    if (!row.isEmpty())
        out.width += spacing * int(row.size() - 1);
    return out;
}

} // namespace

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::FlowLayout(int spacing, int lineSpacing, Qt::Alignment rowAlignment, QWidget* parent)
    : QLayout(parent), m_spacing(spacing), m_lineSpacing(lineSpacing), m_rowAlignment(rowAlignment)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // QLayout leaves its items to the subclass that stores them, so they are deleted here.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::setSpacing(int spacing)
{
    m_spacing = spacing;
    invalidate();
}

void FlowLayout::setLineSpacing(int lineSpacing)
{
    m_lineSpacing = lineSpacing;
    invalidate();
}

void FlowLayout::setRowAlignment(Qt::Alignment alignment)
{
    m_rowAlignment = alignment;
    invalidate();
}

void FlowLayout::setItemAlignment(Qt::Alignment alignment)
{
    m_itemAlignment = alignment;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // Qt walks a layout until it gets null, so an index past the end must return null and not
    // assert.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // Ownership passes to the caller.
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

QList<QSize> FlowLayout::itemSizes() const
{
    // Hidden widgets take no room, as in Qt's own layouts.
    QList<QSize> sizes;
    sizes.reserve(m_items.size());
    // One size for each item, in order, since setGeometry() matches frames to items by index.
    // Raising a hint to at least 0 by 0 keeps a shown item without a valid hint from being
    // mistaken for a hidden one.
    for (QLayoutItem* item : m_items)
        sizes.append(item->isEmpty() ? QSize() : item->sizeHint().expandedTo(QSize(0, 0)));
    return sizes;
}

QSize FlowLayout::withMargins(QSize size) const
{
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = std::max(0, width - margins.left() - margins.right());
    return sizeThatFits(itemSizes(), inner, m_spacing, m_lineSpacing).height() + margins.top() + margins.bottom();
}

QSize FlowLayout::sizeHint() const
{
    return withMargins(sizeThatFits(itemSizes(), std::nullopt, m_spacing, m_lineSpacing));
}

QSize FlowLayout::minimumSize() const
{
    // Any width will do: an item wider than the layout gets a row of its own and reaches
    // past its edge, so one long chip never forces the window wider. At least one row
    // stands, as tall as the tallest item; the height for a width is heightForWidth.
    int tallest = 0;
    for (const QSize& size : itemSizes())
        if (size.isValid())
            tallest = std::max(tallest, size.height());
    return withMargins(QSize(0, tallest));
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QList<QSize> sizes = itemSizes();
    const QList<QRect> frames = placements(sizes, inner, m_spacing, m_lineSpacing, m_rowAlignment, m_itemAlignment);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->isEmpty())
            continue;
        QRect frame = frames.at(i);
        // Narrowing happens after placement, so the row breaks and heights are still those of the
        // full size hint.
        if (m_narrowsWideItems && frame.width() > inner.width())
            frame.setWidth(std::max(0, inner.width()));
        m_items.at(i)->setGeometry(frame);
    }
}

void FlowLayout::setNarrowsWideItems(bool narrows)
{
    if (narrows == m_narrowsWideItems)
        return;
    m_narrowsWideItems = narrows;
    invalidate();
}

QList<FlowLayout::Row> FlowLayout::rows(const QList<QSize>& sizes, int maxWidth, int spacing)
{
    QList<Row> out(1);
    // Kept in 64 bits because sizeThatFits() passes the largest int as the width when there is no
    // limit, and the sums compared with it must not overflow.
    qint64 x = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QSize size = sizes.at(i);
        if (!size.isValid())
            continue; // an item that takes no room
        // x already includes the gap before this item. With a width of 100 and a spacing of 8,
        // items of 40, 50 and 30 go as follows: 40 leaves x at 48, 50 ends at 98 and fits, x
        // becomes 106, and 30 starts a new row. An item too wide for an empty row stays on it, so
        // no empty row is left behind.
        if (x + size.width() > maxWidth && !out.last().isEmpty()) {
            out.append(Row());
            x = 0;
        }
        out.last().append(Entry{int(i), size});
        x += size.width() + spacing;
    }
    return out;
}

QSize FlowLayout::sizeThatFits(const QList<QSize>& sizes, std::optional<int> width, int spacing, int lineSpacing)
{
    const int available = width.value_or(std::numeric_limits<int>::max());
    const QList<Row> broken = rows(sizes, available, spacing);
    int widest = 0;
    int height = 0;
    for (qsizetype i = 0; i < broken.size(); ++i) {
        const RowExtent row = extent(broken.at(i), spacing);
        widest = std::max(widest, row.width);
        height += row.height + (i > 0 ? lineSpacing : 0);
    }
    // A given width is returned as it is, even when a row is narrower or reaches past it.
    return QSize(width ? *width : widest, height);
}

QList<QRect> FlowLayout::placements(const QList<QSize>& sizes, const QRect& rect, int spacing, int lineSpacing,
                                    Qt::Alignment rowAlignment, Qt::Alignment itemAlignment)
{
    const bool top = (itemAlignment & Qt::AlignVertical_Mask) == Qt::AlignTop;
    // Entries for invalid sizes stay null rectangles, as rows() leaves those items out.
    QList<QRect> out(sizes.size());
    // AlignAbsolute is part of Qt's horizontal mask; it is dropped so that a left or right
    // alignment combined with it still matches below.
    const Qt::Alignment horizontal = rowAlignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    int y = rect.top();
    for (const Row& row : rows(sizes, rect.width(), spacing)) {
        const RowExtent extentOfRow = extent(row, spacing);
        int x;
        if (horizontal == Qt::AlignLeft)
            x = rect.left();
        else if (horizontal == Qt::AlignRight)
            x = rect.left() + rect.width() - extentOfRow.width;
        else
            x = rect.left() + (rect.width() - extentOfRow.width) / 2;
        // A row wider than the rect reaches past its trailing edge only.
        x = std::max(x, rect.left());
        for (const Entry& entry : row) {
            // Half the spare height centres the item: in a row 30 high, an item 20 high drops by
            // 5.
            const int drop = top ? 0 : (extentOfRow.height - entry.size.height()) / 2;
            out[entry.index] = QRect(QPoint(x, y + drop), entry.size);
            x += entry.size.width() + spacing;
        }
        y += extentOfRow.height + lineSpacing;
    }
    return out;
}
