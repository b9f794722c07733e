/*
 * Paints the background shape that the wizard's cards share, from a Look that can be swapped at
 * any time. Colours are resolved against the widget at each paint, not stored.
 */
#include "Views/Projects/CreateProjectSurface.h"

#include <QPainter>
#include <QPainterPath>

CreateProjectSurface::CreateProjectSurface(const Look& look, QWidget* parent) : QWidget(parent), m_look(look) {}

void CreateProjectSurface::setLook(const Look& look)
{
    // An equal look costs no repaint, so callers may set it freely.
    if (m_look == look)
        return;
    m_look = look;
    update();
}

CreateProjectSurface::Look CreateProjectSurface::card()
{
    return {Theme::surface, 0.46, Theme::border, 1, 15};
}

void CreateProjectSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_look.radius <= 0) {
        // A square shape (a rule, a strip): filled edge to edge.
        QColor fill = m_look.fill.on(this);
        fill.setAlphaF(float(m_look.fillOpacity));
        painter.fillRect(rect(), fill);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the 1-wide outline falls wholly inside the widget and is not cut
    // off at its edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Capped at half the height: a radius of 15 on a box 20 high becomes 10, a capsule.
    const qreal radius = std::min(m_look.radius, box.height() / 2);
    QColor fill = m_look.fill.on(this);
    fill.setAlphaF(float(m_look.fillOpacity));
    QColor outline = m_look.outline.on(this);
    outline.setAlphaF(float(m_look.outlineOpacity));
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
}
