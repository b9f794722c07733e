#include "Models/Memory/MemGraphLayout.h"

#include <cmath>
#include <numbers>

namespace MemGraphLayout {

QPointF centre(qsizetype index, qsizetype count, QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (count <= 0)
        return {w / 2, h / 2};
    const qreal angle = 2 * std::numbers::pi * qreal(index) / qreal(count) - std::numbers::pi / 2;
    return {w / 2 + horizontalReach * w * std::cos(angle), h / 2 + verticalReach * h * std::sin(angle)};
}

QList<QPointF> centres(qsizetype count, QSizeF size)
{
    QList<QPointF> points;
    points.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        points.append(centre(i, count, size));
    return points;
}

} // namespace MemGraphLayout
