/*
 * The setters store one part of the symbol's look and ask for a repaint; paintEvent puts them
 * together.
 */
#include "Views/Widgets/SymbolButton.h"

#include "Views/Widgets/Symbols.h"

#include <QPainter>

SymbolButton::SymbolButton(QString symbol, qreal points, QSize frame, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
    , m_points(points)
    , m_frame(frame)
{
    setFixedSize(frame);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void SymbolButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

void SymbolButton::setColor(const ThemeColor& token)
{
    m_color = token;
    update();
}

void SymbolButton::setRotation(qreal degrees)
{
    m_rotation = degrees;
    update();
}

void SymbolButton::setSymbolOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void SymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The dimming multiplies the set opacity: 0.5 is drawn at 0.2 while disabled.
    painter.setOpacity(isEnabled() ? m_opacity : m_opacity * 0.4);
    const QPointF centre = QRectF(rect()).center();
    // The origin moves to the centre before the rotation, so the box must lie around zero: 16
    // points span -8 to 8.
    painter.translate(centre);
    painter.rotate(m_rotation);
    const QRectF box(-m_points / 2.0, -m_points / 2.0, m_points, m_points);
    Symbols::paint(painter, box, m_symbol, m_color.on(this));
}
