#include "Views/Tools/ToolCard.h"

#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

ToolCard::ToolCard(qreal radius, Style style, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_style(style)
{
}

void ToolCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    QPen pen(Theme::borderSoft.on(this), 1);
    if (m_style == Style::Filled) {
        painter.fillPath(shape, Theme::surface.on(this));
    } else {
        pen.setDashPattern({4, 4});
    }
    painter.setPen(pen);
    painter.drawPath(shape);
}
