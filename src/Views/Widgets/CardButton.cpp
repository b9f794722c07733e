/*
 * Paints a compact text button by hand and sizes it to its content. The setters store a value and
 * ask for a repaint, while colours are resolved from the tint at paint time, so a palette change
 * needs no stored colour refreshed. sizeHint and paintEvent both take the symbol's share from
 * symbolWidth, which keeps the room asked for equal to the room drawn in.
 */
#include "Views/Widgets/CardButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Symbols.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 4;
constexpr int symbolGap = 4;
} // namespace

CardButton::CardButton(const QString& text, Look look, const ThemeColor& tint, QWidget* parent)
    : QAbstractButton(parent), m_look(look), m_tint(tint)
{
    setText(text);
    setFont(AppFonts::inter(11, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CardButton::setDisabledOpacity(qreal opacity)
{
    m_disabledOpacity = opacity;
    update();
}

void CardButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    // The symbol changes the size hint, so the layout has to ask again; a repaint alone would
    // squeeze the label into the old width.
    updateGeometry();
    update();
}

int CardButton::symbolWidth() const
{
    // A square two less than the text height, plus the gap: a height of 14 gives 14 - 2 + 4 = 16.
    // paintEvent works out the same square itself, so the two must change together.
    return m_symbol.isEmpty() ? 0 : QFontMetrics(font()).height() - 2 + symbolGap;
}

qreal CardButton::drawnOpacity() const
{
    return isEnabled() ? (isDown() ? 0.75 : 1.0) : m_disabledOpacity;
}

QSize CardButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int padding = m_look == Look::borderless ? 0 : horizontalPadding;
    return QSize(symbolWidth() + metrics.horizontalAdvance(text()) + 2 * padding, metrics.height() + 2 * verticalPadding);
}

void CardButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(drawnOpacity());
    // Inset by half a unit so that the outline, one wide and centred on this edge, is not clipped
    // by the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(area, 6, 6);
    const QColor tint = m_tint.on(this);
    QColor label = tint;
    switch (m_look) {
    case Look::prominent:
        p.fillPath(shape, tint);
        label = Theme::inkText.on(this);
        break;
    case Look::bordered: {
        QColor wash = tint;
        wash.setAlphaF(0.1f);
        p.fillPath(shape, wash);
        QColor outline = tint;
        outline.setAlphaF(0.35f);
        p.setPen(QPen(outline, 1));
        p.drawPath(shape);
        break;
    }
    case Look::borderless:
        break;
    }
    QRect content = rect();
    if (!m_symbol.isEmpty()) {
        // The symbol and the label together, centred.
        const int side = QFontMetrics(font()).height() - 2;
        const int width = symbolWidth() + QFontMetrics(font()).horizontalAdvance(text());
        const int left = (rect().width() - width) / 2;
        Symbols::paint(p, QRectF(left, (rect().height() - side) / 2.0, side, side), m_symbol, label);
        // setLeft keeps the right edge, so the width is set after it. In a button 100 wide with a
        // 12-wide symbol and a 40-wide label, the pair takes 56 and starts at 22, and the label
        // starts at 38.
        content.setLeft(left + symbolWidth());
        content.setWidth(width - symbolWidth());
    }
    p.setPen(label);
    p.setFont(font());
    p.drawText(content, Qt::AlignCenter, text());
    FocusRing::paint(p, *this, area, 6);
}

void CardButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}
