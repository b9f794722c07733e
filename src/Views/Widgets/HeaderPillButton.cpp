/*
 * Draws the pill by hand from a face chosen by its state. Setters and pointer events store the
 * state and request a repaint; paintEvent then takes the colours from face(). The symbol and the
 * spinner share symbolRect, so one replaces the other in place.
 */
#include "Views/Widgets/HeaderPillButton.h"

#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"

#include <QPainter>

HeaderPillButton::HeaderPillButton(QWidget* parent) : QAbstractButton(parent), m_spinner(new ActivitySpinner(11, this))
{
    setFont(AppFonts::inter(PillFace::labelPoints, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The spinner is a child widget lying over the pill; without this, clicks on it would not go
    // straight to the button.
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner->hide();
}

void HeaderPillButton::changed()
{
    // For changes that can alter the size hint: the layout has to read it again. Colour and busy
    // changes leave the size alone and only repaint.
    updateGeometry();
    update();
}

void HeaderPillButton::setSymbol(const QString& symbol)
{
    m_icon = symbol;
    changed();
}

void HeaderPillButton::setTint(const ThemeColor& tint)
{
    m_tint = tint;
    update();
}

void HeaderPillButton::setProminent(bool prominent)
{
    m_prominent = prominent;
    update();
}

void HeaderPillButton::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setVisible(busy);
    update();
}

void HeaderPillButton::setCompact(bool compact)
{
    m_compact = compact;
    changed();
}

PillFace HeaderPillButton::face() const
{
    // Tested before hover, so the filled look wins when both are set.
    if (m_prominent)
        return {Theme::ink.on(this), std::nullopt, Theme::inkText.on(this)};
    if (m_hover)
        return {Theme::surfaceHi.on(this), Theme::borderSoft.on(this), Theme::textPrimary.on(this)};
    return {Theme::surface.on(this), Theme::borderSoft.on(this), m_tint.on(this)};
}

QSize HeaderPillButton::sizeHint() const
{
    // The compact form drops the gap along with the label, leaving the symbol between equal
    // paddings.
    const int textWidth = m_compact ? 0 : PillFace::gap + QFontMetrics(font()).horizontalAdvance(text());
    return {2 * PillFace::horizontalPadding + int(PillFace::symbolPoints) + textWidth, PillFace::height};
}

QRectF HeaderPillButton::symbolRect() const
{
    return {qreal(PillFace::horizontalPadding), (height() - PillFace::symbolPoints) / 2, PillFace::symbolPoints,
            PillFace::symbolPoints};
}

void HeaderPillButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // Widget geometry is in whole pixels, so the spinner gets the smallest whole rectangle around
    // the symbol's: a top of 8.5 becomes 8.
    m_spinner->setGeometry(symbolRect().toAlignedRect());
}

void HeaderPillButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hover = true;
    update();
}

void HeaderPillButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hover = false;
    update();
}

void HeaderPillButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.6);
    const PillFace look = face();
    look.paintBackground(p, QRectF(rect()));
    const QRectF symbol = symbolRect();
    // The spinner paints itself, so it is handed the current foreground here, where hover and
    // prominence changes arrive as repaints.
    if (m_busy)
        m_spinner->setColor(look.foreground);
    else
        Symbols::paint(p, symbol, m_icon, look.foreground);
    if (!m_compact) {
        p.setFont(font());
        p.setPen(look.foreground);
        const QRectF line(symbol.right() + PillFace::gap, 0, width() - symbol.right() - PillFace::gap, height());
        p.drawText(line, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
    }
}
