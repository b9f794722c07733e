#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;
class QWidget;

// Soft drop shadows as the design gives them: a colour (with its opacity), a blur radius
// and an offset, in layout points.
namespace DropShadow {

// Gives `widget` a drop shadow drawn outside its own rectangle (a graphics effect); a fully
// transparent colour removes it. Calling it again updates the existing shadow.
void apply(QWidget* widget, const QColor& color, qreal radius, QPointF offset);

// Paints the shadow that the filled `shape` casts, under it (call before painting the shape).
// Rendered once per shape size and parameters, then cached.
void paint(QPainter& painter, const QPainterPath& shape, const QColor& color, qreal radius, QPointF offset);
// The same for a rectangle with rounded corners of `corner` points, however large: drawn from
// the shadow of a small rectangle of the same corners, its sides stretched, so the picture
// kept is as small as the corners make it and a box that grows or shrinks is never blurred
// again.
void paintRoundedRect(QPainter& painter, const QRectF& box, qreal corner, const QColor& color, qreal radius,
                      QPointF offset);
// How far beyond its shape (before the offset) a shadow of `radius` that paint() draws reaches.
int reach(qreal radius);
// How many shadows have been blurred so far (tests and benchmarks).
qint64 blursMade();

} // namespace DropShadow
