#include "Views/Memory/MemoryCardFrame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

MemoryCardFrame::MemoryCardFrame(const ThemeColor& fill, qreal radius, std::function<void()> onClick, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_radius(radius), m_onClick(std::move(onClick))
{
    if (m_onClick)
        setCursor(Qt::PointingHandCursor);
}

void MemoryCardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    painter.fillPath(shape, m_fill.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(shape);
}

void MemoryCardFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_onClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onClick();
    else
        QWidget::mouseReleaseEvent(event);
}
