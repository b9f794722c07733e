#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The splash's thin progress bar: a 130 × 3 track with a violet pill that sweeps from just
// outside the leading edge to just past the trailing edge and back, clipped to the track.
struct IndeterminateBar {
    static constexpr qreal trackWidth = 130.0;
    static constexpr qreal trackHeight = 3.0;
    static constexpr qreal pill = 0.36;     // pill width as a fraction of the track
    static constexpr qreal startX = -0.36;  // leading offset, fraction of the track
    static constexpr qreal endX = 1.0;
    static constexpr qreal halfPeriod = 1.05; // seconds, one way
    static constexpr QRgb pillColor = 0x9A6BFF;

    // The pill's offset `seconds` after the bar came on screen (eased in and out, for ever).
    static qreal offsetAt(qreal seconds);
    // The pill's rectangle for an offset, before clipping to the track.
    static QRectF pillRect(const QRectF& track, qreal x);
    // Draws the track in `trackColor` and the pill over it, clipped to the track's capsule.
    static void paint(QPainter& painter, const QRectF& track, qreal x, const QColor& trackColor);
};
