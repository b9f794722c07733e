#include "Views/Widgets/OutlinedCard.h"

#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace OutlinedCard {

void paint(QWidget& widget, qreal radius)
{
    QPainter painter(&widget);
    paint(painter, widget, radius);
}

void paint(QPainter& painter, const QWidget& widget, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(shape, Theme::surface.on(&widget));
    painter.setPen(QPen(Theme::borderSoft.on(&widget), 1));
    painter.drawPath(shape);
    painter.restore();
}

} // namespace OutlinedCard
