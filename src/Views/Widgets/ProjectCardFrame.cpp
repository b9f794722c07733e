#include "Views/Widgets/ProjectCardFrame.h"

#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QWidget>

namespace ProjectCardFrame {

QPainterPath shape(const QRectF& box)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

void paint(QWidget& card)
{
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, card, QRectF(card.rect()));
}

void paint(QPainter& painter, const QWidget& card, const QRectF& box)
{
    // The 1-point outline on whole pixels.
    const QPainterPath frame = shape(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.fillPath(frame, Theme::elev.on(&card));
    painter.setPen(QPen(Theme::border.on(&card), 1));
    painter.drawPath(frame);
}

} // namespace ProjectCardFrame
