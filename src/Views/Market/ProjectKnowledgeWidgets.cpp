/*
 * Holds the small parts the cards are built from: a label that can open an address, a framed text
 * field, a rounded panel and a column of rows. RowColumn leaves the rows themselves to its
 * WindowedColumn and adds the lines between them. The free functions give rows, empty lines and
 * buttons the same margins, fonts and colours wherever they are used.
 */
#include "Views/Market/ProjectKnowledgeWidgets.h"

#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ProjectKnowledgeWidgets {

LinkText::LinkText(const QString& text, std::optional<QUrl> address, const QFont& font, const ThemeColor& linkColor,
                   QWidget* parent)
    : ThemedLabel(text, font, address ? linkColor : Theme::textFaint, parent), m_address(std::move(address))
{
    // Without an address this is plain faint text: no hand, no tooltip, and a click opens nothing.
    if (m_address) {
        setCursor(Qt::PointingHandCursor);
        PlainToolTip::set(*this, m_address->toDisplayString());
    }
}

QSize LinkText::minimumSizeHint() const
{
    // A long address on one line gives way to its neighbours down to about twenty characters,
    // cut at its end; a shorter one, as most hosts are, keeps its whole width beside a long
    // name.
    const QSize whole = ThemedLabel::minimumSizeHint();
    if (wordWrap())
        return whole;
    // If twenty letters and the ellipsis take 130 points, a host 90 wide keeps its 90 and one 300
    // wide may shrink to 130.
    static const QString kept = QString(20, QLatin1Char('n')) + QChar(0x2026);
    return {std::min(whole.width(), fontMetrics().horizontalAdvance(kept)), whole.height()};
}

void LinkText::mouseReleaseEvent(QMouseEvent* event)
{
    ThemedLabel::mouseReleaseEvent(event);
    // The release must fall inside the label, so a press can be called off by dragging away.
    if (m_address && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        ProjectKnowledgeModel::open(*m_address);
}

Field::Field(const QString& placeholder, QWidget* parent) : ThemedLineEdit(placeholder, AppFonts::inter(12), parent)
{
    setTextMargins(6, 0, 6, 0);
    // Five points above and below the text: a font 15 high gives a field of 25.
    setFixedHeight(QFontMetrics(font()).height() + 2 * 5);
}

void Field::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before the base class paints, as a widget can have one
        // active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Moved half a point inward, the 1 point pen centred at 0.5 covers 0 to 1 and is not cut
        // off at the edge.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter.fillPath(shape, Theme::elev.on(this));
        painter.setPen(QPen((hasFocus() ? Theme::accent : Theme::border).on(this), 1));
        painter.drawPath(shape);
    }
    ThemedLineEdit::paintEvent(event);
}

void FormPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, Theme::surface.on(this));
}

RowColumn::RowColumn(WindowedColumn::Source source, bool divided, QWidget* parent) : QWidget(parent), m_divided(divided)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The line between two rows is drawn in the point they stand apart.
    m_column = new WindowedColumn(std::move(source), divided ? 1 : 0);
    column->addWidget(m_column);
}

void RowColumn::setRows(const QStringList& identities)
{
    m_column->setRows(identities);
    // The lines are painted by this widget, not the column, so it asks for a repaint of its own
    // when the rows change.
    if (m_divided)
        update();
}

QList<QWidget*> RowColumn::rows() const
{
    return m_column->liveWidgets();
}

void RowColumn::paintEvent(QPaintEvent* event)
{
    if (!m_divided)
        return;
    // The border colour at 60 %, as the soft border reads.
    QPainter painter(this);
    const QColor line = Theme::borderSoft.on(this);
    const QRect dirty = event->rect();
    for (const QWidget* row : m_column->liveWidgets()) {
        const QRect place(m_column->mapTo(this, row->pos()), row->size());
        // The line lies in the gap above a row: a row at 41 has its line at 40, and the row at 0
        // has none.
        if (place.top() > 0 && dirty.intersects(QRect(0, place.top() - 1, width(), 1)))
            painter.fillRect(QRect(0, place.top() - 1, width(), 1), line);
    }
}

QWidget* stackedRow(QVBoxLayout*& lines)
{
    auto* row = new QWidget;
    // Handed back through the reference, so the caller adds its lines to the row's own layout.
    lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 4, 0, 4);
    lines->setSpacing(3);
    return row;
}

ThemedLabel* noRowsLine(const QString& text)
{
    auto* line = new ThemedLabel(text, AppFonts::inter(11.5), Theme::textFaint);
    line->setWordWrap(true);
    return line;
}

CardButton* smallButton(const QString& text, CardButton::Look look)
{
    return new CardButton(text, look, look == CardButton::Look::bordered ? Theme::textPrimary : Theme::accent);
}

} // namespace ProjectKnowledgeWidgets
