/*
 * Shows label text in a theme token by writing the resolved colour into the widget's palette.
 * Token, opacity, palette and parent changes all go through applyColor, whose own palette change
 * comes back through changeEvent and stops there because the colour then matches. One-line mode
 * changes both the minimum width and the painting.
 */
#include "Views/Widgets/CardText.h"

#include <QEvent>
#include <QPainter>

CardText::CardText(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
    : PlainLabel(parent), m_token(token)
{
    setFont(font);
    setText(text);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyColor();
}

void CardText::setToken(const ThemeColor& token)
{
    m_token = token;
    applyColor();
}

void CardText::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    applyColor();
}

void CardText::setStruckOut(bool struck)
{
    QFont f = font();
    f.setStrikeOut(struck);
    // The strike lives in the font itself, with no flag beside it, so a later setFont with another
    // font decides it anew.
    setFont(f);
}

bool CardText::isStruckOut() const
{
    return font().strikeOut();
}

void CardText::setSelectable(bool selectable)
{
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    if (selectable)
        setCursor(Qt::IBeamCursor);
}

void CardText::setOneLine()
{
    m_oneLine = true;
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize CardText::minimumSizeHint() const
{
    if (!m_oneLine)
        return PlainLabel::minimumSizeHint();
    // Room for little more than the ellipsis, so a layout may narrow the label far below its text;
    // paintEvent then cuts what does not fit.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + 2, PlainLabel::minimumSizeHint().height());
}

void CardText::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColor();
}

void CardText::paintEvent(QPaintEvent* event)
{
    // Wrapped text, and one line that fits, are left to QLabel. Only a line too wide is drawn
    // here, and text() still returns it whole.
    if (!m_oneLine || fontMetrics().horizontalAdvance(text()) <= contentsRect().width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QRect area = contentsRect();
    p.drawText(area, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}

void CardText::applyColor()
{
    QColor color = m_token.on(this);
    color.setAlphaF(float(m_opacity));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    // Setting the palette sends a palette change: only when the colour differs.
    if (palette().color(QPalette::WindowText) != color)
        setPalette(pal);
    update();
}
