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
    paint(painter, widget, radius, Theme::surface, Theme::borderSoft);
}

void paint(QWidget& widget, qreal radius, const ThemeColor& fill, const ThemeColor& border)
{
    QPainter painter(&widget);
    paint(painter, widget, radius, fill, border);
}

void paint(QPainter& painter, const QWidget& widget, qreal radius, const ThemeColor& fill, const ThemeColor& border)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(shape, fill.on(&widget));
    painter.setPen(QPen(border.on(&widget), 1));
    painter.drawPath(shape);
    painter.restore();
}

} // namespace OutlinedCard
