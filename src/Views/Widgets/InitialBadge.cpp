/*
 * Paints a letter whose font size follows the badge, at 0.45 of the side: a side of 32 gives 14.4.
 * The corner radius stays 8 at every size, and the colours are looked up on each paint.
 */
#include "Views/Widgets/InitialBadge.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

InitialBadge::InitialBadge(QString letter, int side, QWidget* parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
{
    setFixedSize(side, side);
    setFont(AppFonts::inter(side * 0.45, QFont::DemiBold));
}

void InitialBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, Theme::infoSurface.on(this));
    painter.setPen(Theme::accent.on(this));
    painter.drawText(rect(), Qt::AlignCenter, m_letter);
}
