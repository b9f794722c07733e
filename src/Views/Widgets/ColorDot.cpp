/*
 * Paints an antialiased circle that fills a fixed-size widget, resolving its token at each paint.
 */
#include "Views/Widgets/ColorDot.h"

#include <QPainter>

ColorDot::ColorDot(qreal diameter, const ThemeColor& token, QWidget* parent)
    : QWidget(parent)
    , m_token(token)
{
    // The fraction is dropped: a diameter of 7.5 gives a dot 7 across.
    setFixedSize(int(diameter), int(diameter));
}

void ColorDot::setToken(const ThemeColor& token)
{
    if (token == m_token)
        return;
    m_token = token;
    update();
}

void ColorDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_token.on(this));
    painter.drawEllipse(rect());
}
