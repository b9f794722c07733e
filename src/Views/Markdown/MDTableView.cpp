/*
 * Draws a Markdown table as one widget, with a separate text document for each shown cell. The
 * constructor builds those documents and then measures once; that pass settles the column widths,
 * row heights, cell rectangles and content size which painting, hit testing and the size hint read
 * afterwards. Cell rectangles are in table coordinates, so code that starts from a point in the
 * widget adds the scroll offset first. The offset changes only through a clamping setter, which a
 * resize calls again. The hover cursor, clicks and tooltips find links through the same point
 * lookup.
 */
#include "Views/Markdown/MDTableView.h"

#include "Models/Markdown/InlineMarkdown.h"
#include "Models/Markdown/MarkdownDisplayBudget.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Markdown/DecoratedInline.h"
#include "Views/Markdown/MarkdownFlow.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SidewaysWheel.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

// Used both to build a cell's document and to take its height. The two must agree, because
// documentHeight() subtracts this spacing from under the last line.
constexpr qreal cellLineSpacing = 4;

InlineStyle cellStyle(bool header, Appearance appearance)
{
    InlineStyle style;
    style.size = header ? 13 : 13.5;
    style.weight = header ? QFont::DemiBold : QFont::Normal;
    style.tracking = -0.15;
    style.textColor = Theme::textPrimary;
    // Favicons in cells are always taken at twice the size: the cache then serves every screen.
    style.scale = 2;
    style.appearance = appearance;
    return style;
}

} // namespace

// The initialisers after the moves read m_headers and m_allRows, not the moved-from parameters.
// This relies on those two members being declared before m_columns and m_noteText.
MDTableView::MDTableView(QStringList headers, QList<QStringList> rows, Appearance appearance, QWidget* parent)
    : QWidget(parent)
    , m_headers(std::move(headers))
    , m_allRows(std::move(rows))
    , m_columns(MarkdownDisplayBudget::shownColumns(m_headers.size()))
    , m_noteText(MarkdownDisplayBudget::tableNote(m_headers.size(), m_allRows.size()))
    , m_appearance(appearance)
{
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change over a link.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const int shownRows = MarkdownDisplayBudget::shownRows(m_allRows.size());
    // Index 0 is the header, so body row r comes from m_allRows[r - 1]. With 3 shown rows the loop
    // runs from 0 to 3 and m_rows gets 4 entries.
    for (int r = 0; r <= shownRows; ++r) {
        const QStringList& source = r == 0 ? m_headers : m_allRows[r - 1];
        std::vector<Cell> cells;
        for (int c = 0; c < m_columns; ++c) {
            // A short row is filled up with empty cells: measure() and paintEvent() index
            // m_columns cells in every row without checking.
            const QString text = c < source.size() ? source[c] : QString();
            cells.push_back(Cell{MarkdownFlow::inlineDocument(text, cellStyle(r == 0, appearance), cellLineSpacing), {}});
        }
        m_rows.push_back(std::move(cells));
    }
    // m_note stays null when nothing is left out; measuring and painting test the pointer.
    if (!m_noteText.isEmpty())
        m_note = MarkdownFlow::plainDocument(m_noteText, AppFonts::inter(12.5), Theme::textSecondary.resolve(appearance));
    measure();
}

// Two passes are needed because the width a cell wraps at depends on the widest cell of its
// column, known only once every row has been seen.
void MDTableView::measure()
{
    // First pass: every cell at its natural width (its text on one line), padding included.
    m_columnWidths = QList<int>(m_columns, 0);
    for (auto& row : m_rows) {
        for (int c = 0; c < m_columns; ++c) {
            row[c].doc->setTextWidth(-1);
            const int natural = qCeil(row[c].doc->idealWidth()) + 2 * cellPaddingX;
            // Text 100 wide makes a column of 128. Text 500 wide would need 528, is capped at 360
            // and wraps at 332.
            m_columnWidths[c] = qMax(m_columnWidths[c], qMin(natural, int(maxColumnWidth)));
        }
    }
    // Second pass: every cell at its column's width, wrapping inside it.
    m_rowHeights.clear();
    int y = 0;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (r > 0)
            y += 1; // the rule above a body row
        int height = 0;
        int x = 0;
        for (int c = 0; c < m_columns; ++c) {
            Cell& cell = m_rows[r][c];
            const int textWidth = m_columnWidths[c] - 2 * cellPaddingX;
            // A column of empty cells is just its padding, 28, which leaves 0 for text; the
            // document still gets a width of at least 1.
            cell.doc->setTextWidth(qMax(1, textWidth));
            const int textHeight = qCeil(MarkdownFlow::documentHeight(*cell.doc, cellLineSpacing));
            // The rectangle covers the text without its padding, so a point on the padding belongs
            // to no cell.
            cell.rect = QRect(x + cellPaddingX, y + cellPaddingY, textWidth, textHeight);
            height = qMax(height, textHeight + 2 * cellPaddingY);
            x += m_columnWidths[c] + 1; // the rule after a column
        }
        m_rowHeights.append(height);
        y += height;
    }
    m_contentWidth = 0;
    for (int w : std::as_const(m_columnWidths))
        m_contentWidth += w;
    // There is a rule between columns but none after the last: widths 100, 128 and 60 give 288 + 2
    // = 290. The qMax keeps a table without columns from getting -1.
    m_contentWidth += qMax(0, m_columns - 1);
    if (m_note) {
        // Under the last row, across the table (at least wide enough to read).
        m_note->setTextWidth(-1);
        const int natural = qCeil(m_note->idealWidth());
        // In a table 200 wide, a note 400 wide wraps at 280 - 28 = 252, and the content width then
        // grows to 280 to hold it.
        const int textWidth = qMax(1, qMin(natural, qMax(m_contentWidth, 280) - 2 * cellPaddingX));
        m_note->setTextWidth(textWidth);
        m_contentWidth = qMax(m_contentWidth, textWidth + 2 * cellPaddingX);
        y += 1;
        m_noteRect = QRect(cellPaddingX, y + cellPaddingY, textWidth, qCeil(m_note->size().height()));
        y += m_noteRect.height() + 2 * cellPaddingY;
    }
    m_contentHeight = y;
    updateGeometry();
}

QSize MDTableView::sizeHint() const
{
    return {m_contentWidth, m_contentHeight};
}

// Content 500 wide in a view of 300 allows offsets from 0 to 200; a table that fits stays at 0.
void MDTableView::setScrollOffset(int offset)
{
    const int next = qBound(0, offset, qMax(0, m_contentWidth - width()));
    if (next == m_scroll)
        return;
    m_scroll = next;
    update();
}

// Widening the view lowers the largest offset: at offset 200 with content of 500, growing to 400
// pulls it back to 100.
void MDTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setScrollOffset(m_scroll);
}

QString MDTableView::copyableText() const
{
    // A shown cell as it reads; one left out as its inline text would read.
    const auto cellText = [this](qsizetype row, qsizetype column) {
        if (row < qsizetype(m_rows.size()) && column < m_columns)
            return DecoratedInline::copyableText(m_rows[row][column].doc->toPlainText());
        const QStringList& source = row == 0 ? m_headers : m_allRows[row - 1];
        QString plain;
        // A row shorter than the header yields empty text here, so each copied line has the same
        // number of tabs.
        if (column < source.size())
            for (const InlineRun& run : InlineMarkdown::runs(source[column]))
                plain += run.text;
        return plain;
    };
    QStringList lines;
    for (qsizetype r = 0; r <= m_allRows.size(); ++r) {
        QStringList cells;
        for (qsizetype c = 0; c < m_headers.size(); ++c)
            cells.append(cellText(r, c));
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

// Returns null for padding, rules and the note. The pointer refers into m_rows, which is filled
// only in the constructor.
const MDTableView::Cell* MDTableView::cellAt(const QPoint& point) const
{
    const QPoint inTable = point + QPoint(m_scroll, 0);
    for (const auto& row : m_rows) {
        for (const Cell& cell : row) {
            if (cell.rect.contains(inTable))
                return &cell;
        }
    }
    return nullptr;
}

QString MDTableView::anchorAt(const QPoint& point) const
{
    const Cell* cell = cellAt(point);
    if (!cell)
        return {};
    // The document expects a point relative to its own corner: x 50 at scroll offset 100, in a
    // cell starting at 120, becomes 30.
    return MarkdownFlow::anchorIn(*cell->doc, QPointF(point + QPoint(m_scroll, 0) - cell->rect.topLeft()));
}

void MDTableView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel puts the one-wide outline on whole pixels.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    painter.fillPath(shape, Theme::elev.resolve(m_appearance));
    painter.save();
    painter.setClipPath(shape);
    // Set after the clip, so the rounded card stays put while the cells move beneath it.
    painter.translate(-m_scroll, 0);
    QColor header = Theme::surfaceHi.resolve(m_appearance);
    header.setAlphaF(0.45f);
    QColor zebra = Theme::surfaceHi.resolve(m_appearance);
    zebra.setAlphaF(0.18f);
    const QColor rule = Theme::borderSoft.resolve(m_appearance);
    // Bands must reach the view's right edge in table coordinates, even when the columns end
    // before it.
    const int fullWidth = qMax(m_contentWidth, width() + m_scroll);
    int y = 0;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (r > 0) {
            painter.fillRect(QRect(0, y, fullWidth, 1), rule);
            y += 1;
        }
        const QRect band(0, y, fullWidth, m_rowHeights[r]);
        if (r == 0)
            painter.fillRect(band, header);
        else if ((r - 1) % 2 == 1)
            painter.fillRect(band, zebra);
        int x = 0;
        for (int c = 0; c < m_columns; ++c) {
            x += m_columnWidths[c];
            if (c + 1 < m_columns) {
                painter.fillRect(QRect(x, y, 1, m_rowHeights[r]), rule);
                x += 1;
            }
            const Cell& cell = m_rows[r][c];
            painter.save();
            painter.translate(cell.rect.topLeft());
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette = Theme::palette(m_appearance);
            cell.doc->documentLayout()->draw(&painter, context);
            painter.restore();
        }
        y += m_rowHeights[r];
    }
    painter.restore();
    // The restore above dropped both the scroll translation and the clip, so the clip is set again
    // for the note.
    if (m_note) {
        // The note stays in view while the table scrolls sideways.
        painter.fillRect(QRect(0, m_noteRect.top() - cellPaddingY - 1, width(), 1), rule);
        painter.save();
        painter.setClipPath(shape);
        painter.translate(m_noteRect.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = Theme::palette(m_appearance);
        m_note->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // Drawn last, so that the header band, stripes and rules do not cover the outline.
    painter.setPen(QPen(Theme::border.resolve(m_appearance), 1));
    painter.drawPath(shape);
}

void MDTableView::wheelEvent(QWheelEvent* event)
{
    // Only sideways movement belongs to the table; up and down scroll whatever holds it.
    const int dx = SidewaysWheel::delta(*event);
    // An ignored event goes on to the parent, which can then scroll itself.
    if (dx == 0 || m_contentWidth <= width()) {
        event->ignore();
        return;
    }
    setScrollOffset(m_scroll - dx);
    event->accept();
}

void MDTableView::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void MDTableView::mousePressEvent(QMouseEvent* event)
{
    // Other buttons store an empty address, which the release never accepts as a match.
    m_pressedAnchor = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    QWidget::mousePressEvent(event);
}

void MDTableView::mouseReleaseEvent(QMouseEvent* event)
{
    const QString anchor = anchorAt(event->position().toPoint());
    // A click counts only if press and release find the same address. The handler runs before the
    // last two statements, which still use this widget, so it must not delete the table directly;
    // MarkdownFlow::clear() defers the deletion for this reason.
    if (event->button() == Qt::LeftButton && !anchor.isEmpty() && anchor == m_pressedAnchor && m_linkHandler)
        m_linkHandler(anchor);
    m_pressedAnchor.clear();
    QWidget::mouseReleaseEvent(event);
}

bool MDTableView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString anchor = anchorAt(help->pos());
        if (anchor.isEmpty())
            QToolTip::hideText();
        else
            PlainToolTip::show(help->globalPos(), anchor, this);
        return true;
    }
    return QWidget::event(event);
}
