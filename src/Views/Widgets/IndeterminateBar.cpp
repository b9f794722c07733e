/*
 * Works without stored state: elapsed seconds become an offset, the offset a rectangle, and paint
 * draws that rectangle over the track.
 */
#include "Views/Widgets/IndeterminateBar.h"

#include "Views/Widgets/Motion.h"

#include <QPainter>
#include <QPainterPath>

qreal IndeterminateBar::offsetAt(qreal seconds)
{
    // An eased value of 0 gives -0.36, the pill just left of the track; 0.5 gives 0.32, the pill
    // centred; 1 gives 1, just past the right edge.
    return startX + (endX - startX) * Motion::easeInOut(Motion::backAndForth(seconds, halfPeriod));
}

QRectF IndeterminateBar::pillRect(const QRectF& track, qreal x)
{
    return {track.left() + track.width() * x, track.top(), track.width() * pill, track.height()};
}

void IndeterminateBar::paint(QPainter& painter, const QRectF& track, qreal x, const QColor& trackColor)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(track, track.height() / 2, track.height() / 2);
    // Intersecting keeps a clip the caller has already set in force.
    painter.setClipPath(capsule, Qt::IntersectClip);
    painter.fillPath(capsule, trackColor);
    const QRectF p = pillRect(track, x);
    QPainterPath pillShape;
    pillShape.addRoundedRect(p, p.height() / 2, p.height() / 2);
    painter.fillPath(pillShape, QColor::fromRgb(pillColor));
    painter.restore();
}
