/*
 * Paints a capsule meter from one stored percentage. setPercent stores it and asks for a repaint,
 * and TeamBudgetMeter derives both the filled share and the colour level from that same number.
 */
#include "Views/Teams/TeamBudgetBar.h"

#include "Views/Widgets/PlatformColors.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

TeamBudgetBar::TeamBudgetBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(7);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TeamBudgetBar::setPercent(qint64 percent)
{
    if (m_percent == percent)
        return;
    m_percent = percent;
    update();
}

QColor TeamBudgetBar::fillColor() const
{
    switch (TeamBudgetMeter::level(m_percent)) {
    case TeamBudgetMeter::Level::Over:
        return Theme::danger.on(this);
    case TeamBudgetMeter::Level::Warning:
        return PlatformColors::orange.on(this);
    case TeamBudgetMeter::Level::Normal:
        break;
    }
    return Theme::accent.on(this);
}

qreal TeamBudgetBar::fillWidth() const
{
    return width() * TeamBudgetMeter::fill(m_percent);
}

void TeamBudgetBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal r = height() / 2.0;
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), r, r);
    painter.fillPath(track, Theme::surfaceHi.on(this));
    const qreal w = fillWidth();
    // With nothing spent only the track is drawn.
    if (w <= 0)
        return;
    QPainterPath fill;
    // The horizontal radius is capped at half the fill's width, so a narrow fill keeps round ends:
    // at height 7 the radius is 3.5, but a fill 4 wide uses 2.
    fill.addRoundedRect(QRectF(0, 0, w, height()), qMin(r, w / 2), r);
    painter.fillPath(fill, fillColor());
}
