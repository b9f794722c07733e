/*
 * Turns elapsed seconds or a linear fraction into an animation position, remembering nothing
 * between calls except two curves built on first use. The results of backAndForth and progress
 * stay within 0 to 1, so they can be fed to an easing function; spring may pass 1.
 */
#include "Views/Widgets/Motion.h"

#include <QEasingCurve>
#include <QPointF>
#include <QtMath>

namespace {

QEasingCurve bezier(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1.0, 1.0));
    return c;
}

} // namespace

namespace Motion {

qreal easeInOut(qreal p)
{
    static const QEasingCurve curve = bezier(0.42, 0.0, 0.58, 1.0);
    return curve.valueForProgress(qBound<qreal>(0.0, p, 1.0));
}

qreal easeOut(qreal p)
{
    static const QEasingCurve curve = bezier(0.0, 0.0, 0.58, 1.0);
    return curve.valueForProgress(qBound<qreal>(0.0, p, 1.0));
}

qreal backAndForth(qreal seconds, qreal halfPeriod)
{
    if (seconds <= 0 || halfPeriod <= 0)
        return 0.0;
    // With halfPeriod 2 and seconds 7, fmod(7, 4) is 3 and the phase 1.5, which the next line
    // folds back to 0.5.
    const qreal phase = std::fmod(seconds, 2 * halfPeriod) / halfPeriod;
    return phase <= 1.0 ? phase : 2.0 - phase;
}

qreal spring(qreal seconds, qreal response, qreal damping)
{
    if (seconds <= 0)
        return 0.0;
    const qreal omega = 2 * M_PI / response;
    // Held below 1 so that omegaD stays above zero, as the result divides by it.
    const qreal zeta = qBound<qreal>(0.0, damping, 0.999);
    const qreal omegaD = omega * std::sqrt(1 - zeta * zeta);
    const qreal decay = std::exp(-zeta * omega * seconds);
    return 1.0 - decay * (std::cos(omegaD * seconds) + zeta * omega / omegaD * std::sin(omegaD * seconds));
}

qreal progress(qreal seconds, qreal delay, qreal duration)
{
    // Without a duration the motion is a step at the delay, which also avoids dividing by zero.
    if (duration <= 0)
        return seconds >= delay ? 1.0 : 0.0;
    return qBound<qreal>(0.0, (seconds - delay) / duration, 1.0);
}

} // namespace Motion
