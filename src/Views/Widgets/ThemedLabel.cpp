/*
 * Keeps the label's palette at one colour, taken from a token or a fixed value; a fixed colour
 * wins until `setToken` clears it.
 */
#include "Views/Widgets/ThemedLabel.h"

#include <QEvent>

ThemedLabel::ThemedLabel(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
    : PlainLabel(text, parent)
    , m_token(token)
{
    setFont(font);
    applyColor();
}

void ThemedLabel::setToken(const ThemeColor& token)
{
    m_token = token;
    m_fixed.reset();
    applyColor();
}

void ThemedLabel::setFixedColor(const QColor& color)
{
    m_fixed = color;
    applyColor();
}

QColor ThemedLabel::color() const
{
    return m_fixed ? *m_fixed : m_token.on(this);
}

void ThemedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_applying)
        applyColor();
}

void ThemedLabel::applyColor()
{
    // `setPalette` calls `changeEvent` before it returns; without this flag the label would start
    // applying its colour again from inside the call.
    m_applying = true;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color());
    p.setColor(QPalette::Text, color());
    setPalette(p);
    m_applying = false;
}
