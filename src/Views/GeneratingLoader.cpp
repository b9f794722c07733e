/*
 * Draws each frame from the time since the widget was shown. The timer just asks for repaints, so
 * a late frame skips ahead and doesn't slow the motion. Showing starts clock and timer, hiding
 * stops the timer, and a stopped timer means the still picture.
 */
#include "Views/GeneratingLoader.h"

#include "ViewModels/MotionPreference.h"
#include "Views/Symbols.h"
#include "Views/Theme.h"

#include <QConicalGradient>
#include <QPainter>

#include <cmath>

GeneratingLoader::GeneratingLoader(QWidget* parent) : QWidget(parent)
{
    setFixedSize(side, side);
    m_timer.setInterval(1000 / 30);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void GeneratingLoader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Read at each showing, so a changed preference takes effect the next time the loader is
    // shown.
    if (!MotionPreference::reduceMotion()) {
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
    const double seconds = m_timer.isActive() ? m_clock.elapsed() / 1000.0 : 0;
    // The 3-wide stroke reaches 1.5 beyond the ring, so the inset keeps it from being clipped.
    const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
    painter.setPen(QPen(Theme::surfaceHi.on(this), 3));
    painter.drawEllipse(ring);

    const double turn = std::fmod(seconds / turnSeconds, 1.0);
    // Angles count counterclockwise from three o'clock: 90 is the top, and a quarter turn gives 0,
    // so the arc moves clockwise.
    const double startDegrees = 90 - turn * 360;
    QColor accent = Theme::green.on(this);
    QConicalGradient sweep(ring.center(), startDegrees);
    sweep.setColorAt(0, accent);
    accent.setAlphaF(0);
    sweep.setColorAt(0.7, accent);
    QPen arc(QBrush(sweep), 3);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // drawArc takes sixteenths of a degree; the negative span runs clockwise.
    painter.drawArc(ring, int(startDegrees * 16), -int(0.7 * 360 * 16));

    // Ease in and out over a second, then back: 0 → 1 → 0 every two seconds.
    const double phase = std::fmod(seconds, 2.0);
    const double t = phase < 1 ? phase : 2 - phase;
    // At 1.5 s, t and eased are both 0.5: scale 1.01, opacity 0.75.
    const double eased = (1 - std::cos(t * M_PI)) / 2;
    const double scale = m_timer.isActive() ? 0.9 + 0.22 * eased : 1.0;
    painter.setOpacity(m_timer.isActive() ? 0.5 + 0.5 * eased : 1.0);
    const double glyph = 18 * scale;
    Symbols::paint(painter, QRectF(width() / 2.0 - glyph / 2, height() / 2.0 - glyph / 2, glyph, glyph),
                   u"sparkles", Theme::green.on(this));
}
