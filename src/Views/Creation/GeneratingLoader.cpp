#include "Views/Creation/GeneratingLoader.h"

#include "ViewModels/Foundation/MotionPreference.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QConicalGradient>
#include <QPainter>

#include <cmath>

GeneratingLoader::GeneratingLoader(QWidget* parent)
    : QWidget(parent)
    , m_timer(*this, 1000 / 30)
{
    setFixedSize(side(), side());
}

void GeneratingLoader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_still = MotionPreference::reduceMotion();
    if (!m_still) {
        m_clock.start();
        m_timer.start();
    }
}

void GeneratingLoader::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void GeneratingLoader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_still) {
        paintStillIndicator(painter);
        return;
    }
    const bool running = m_timer.isStarted();
    const double seconds = running ? m_clock.elapsed() / 1000.0 : 0;
    painter.translate(width() / 2.0, height() / 2.0);
    const double radius = ringDiameter / 2.0;
    const QRectF ring(-radius, -radius, ringDiameter, ringDiameter);
    QPen track(Theme::surfaceHi.on(this), lineWidth);
    track.setCapStyle(Qt::FlatCap);
    painter.setPen(track);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);

    // The arc runs clockwise from three o'clock and fades in along its length; the whole
    // of it turns with the ring's rotation.
    painter.save();
    painter.rotate(running ? 360 * std::fmod(seconds / turnSeconds, 1.0) : 0);
    // The gradient's positions run counter-clockwise from its seam, which lies in the middle
    // of the part the arc leaves out, so that neither round end reaches across it.
    const double arcDegrees = arcFraction * 360;
    const double seam = (360 - arcDegrees) / 2;
    const double opaqueAt = (360 - arcDegrees - seam) / 360;
    const double clearAt = (360 - seam) / 360;
    QColor accent = Theme::green.on(this);
    QConicalGradient sweep(QPointF(0, 0), seam);
    sweep.setColorAt(0, accent);
    sweep.setColorAt(opaqueAt, accent);
    accent.setAlphaF(0);
    sweep.setColorAt(clearAt, accent);
    sweep.setColorAt(1, accent);
    QPen arc(QBrush(sweep), lineWidth);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    painter.drawArc(ring, 0, -int(arcFraction * 360 * 16));
    painter.restore();

    // Ease in and out over a second, then back: 0 → 1 → 0 every two seconds.
    const double phase = std::fmod(seconds, 2 * pulseSeconds) / pulseSeconds;
    const double t = phase < 1 ? phase : 2 - phase;
    const double eased = running ? (1 - std::cos(t * M_PI)) / 2 : 0;
    painter.setOpacity(0.5 + 0.5 * eased);
    const double glyph = 17 * (0.9 + 0.22 * eased);
    Symbols::paint(painter, QRectF(-glyph / 2, -glyph / 2, glyph, glyph), u"sparkles", Theme::green.on(this));
}

// Twelve spokes in the accent colour, fading round the circle, the size of a large
// progress indicator in the ring's frame.
void GeneratingLoader::paintStillIndicator(QPainter& painter) const
{
    painter.translate(width() / 2.0, height() / 2.0);
    const QColor accent = Theme::green.on(this);
    for (int spoke = 0; spoke < 12; ++spoke) {
        QColor ink = accent;
        ink.setAlphaF(1.0 - spoke * 0.065);
        QPen pen(ink, 3);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, -9), QPointF(0, -15));
        painter.rotate(-30);
    }
}
