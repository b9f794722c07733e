/*
 * Fills a rounded rectangle and strokes it when a border is set, leaving antialiasing to the
 * caller's painter.
 */
#include "Views/Widgets/PillFace.h"

#include <QPainter>
#include <QPainterPath>

void PillFace::paintBackground(QPainter& painter, const QRectF& bounds) const
{
    const QRectF box = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, fill);
    if (border) {
        painter.setPen(QPen(*border, 1));
        painter.drawPath(shape);
    }
}
