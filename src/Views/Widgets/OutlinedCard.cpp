/*
 * The overloads funnel into the last one, which does the drawing. Theme colours are resolved
 * against the widget just before that call, so the last overload deals only in plain colours and
 * pens.
 */
#include "Views/Widgets/OutlinedCard.h"

#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace OutlinedCard {

// For a paint event that has no painter open yet, as a widget can have only one active at a time;
// with one open, pass it to the overload below.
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
    paint(painter, QRectF(widget.rect()), radius, fill.on(&widget), QPen(border.on(&widget), 1));
}

void paint(QPainter& painter, const QRectF& box, qreal radius, const std::optional<QColor>& fill, const QPen& outline)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // Without a fill, whatever was painted before shows inside the outline.
    if (fill)
        painter.fillPath(shape, *fill);
    painter.setPen(outline);
    painter.drawPath(shape);
    painter.restore();
}

} // namespace OutlinedCard
