#pragma once

#include <QPainterPath>
#include <QRectF>

class QPainter;
class QWidget;

// The frame of the cards on a project's overview: a rounded rectangle filled with the
// elevated surface and outlined in the border colour. The overview casts each card's
// shadow along the same shape.
namespace ProjectCardFrame {

constexpr qreal radius = 14;

QPainterPath shape(const QRectF& box);
// Paints the frame over the whole of `card`, from its paint event.
void paint(QWidget& card);
// Paints the frame on `box` of `card`, with the painter of its paint event.
void paint(QPainter& painter, const QWidget& card, const QRectF& box);

} // namespace ProjectCardFrame
