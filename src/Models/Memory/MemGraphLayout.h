#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

// Where the nodes of a knowledge graph sit: evenly on an ellipse around the middle of the
// drawing, whose horizontal half-axis is 0.38 of the width and vertical half-axis 0.40 of
// the height; the first node straight above the middle, the next ones clockwise (y grows
// downwards). The places follow only the count of nodes, their order and the area's size.
namespace MemGraphLayout {

inline constexpr qreal horizontalReach = 0.38;
inline constexpr qreal verticalReach = 0.40;

// The centre of node `index` of `count` in an area of `size` (origin at its top-left).
QPointF centre(qsizetype index, qsizetype count, QSizeF size);
// The centres of `count` nodes, in node order.
QList<QPointF> centres(qsizetype count, QSizeF size);

} // namespace MemGraphLayout
