/*
 * Paints a ring of fading spokes whose position comes from the clock's elapsed time and not from a
 * count of timer ticks, so a late or skipped tick does not slow the turn.
 */
#include "Views/Widgets/ActivitySpinner.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr int spokes = 12;
constexpr qreal turnSeconds = 1.0;
} // namespace

ActivitySpinner::ActivitySpinner(qreal side, QWidget* parent)
    : QWidget(parent)
    , m_side(side)
    , m_timer(*this, int(1000 * turnSeconds / spokes))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    m_timer.start();
    m_clock.start();
}

void ActivitySpinner::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize ActivitySpinner::sizeHint() const
{
    const int side = qCeil(m_side);
    return {side, side};
}

void ActivitySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = m_color.value_or(palette().color(QPalette::WindowText));
    const qreal side = qMin(width(), height());
    const qreal outer = side / 2.0;
    const qreal inner = outer * 0.5;
    const qreal thickness = qMax(1.5, side / 10.0);
    // At 1250 ms the turn is a quarter done, so spoke 3 of 12 leads.
    const int lead = int(std::fmod(m_clock.elapsed() / 1000.0, turnSeconds) / turnSeconds * spokes);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < spokes; ++i) {
        // Steps since spoke i led; adding spokes keeps the remainder from going negative: with
        // lead 1, spoke 11 has age 2.
        const int age = (lead - i + spokes) % spokes;
        QColor c = base;
        c.setAlphaF(base.alphaF() * (1.0 - 0.75 * age / qreal(spokes - 1)));
        painter.setPen(QPen(c, thickness, Qt::SolidLine, Qt::RoundCap));
        // The quarter turn taken off puts spoke 0 at the top.
        const qreal angle = 2 * M_PI * i / spokes - M_PI / 2;
        // The round cap reaches half a thickness past the line's end, so the outer end is drawn in
        // by that much.
        painter.drawLine(QPointF(std::cos(angle) * inner, std::sin(angle) * inner),
                         QPointF(std::cos(angle) * (outer - thickness / 2), std::sin(angle) * (outer - thickness / 2)));
    }
}
