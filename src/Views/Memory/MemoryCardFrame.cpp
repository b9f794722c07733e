/*
 * Paints the outlined background and turns a left release inside the frame into the click action.
 */
#include "Views/Memory/MemoryCardFrame.h"

#include "Views/Widgets/OutlinedCard.h"

#include <QMouseEvent>

MemoryCardFrame::MemoryCardFrame(const ThemeColor& fill, qreal radius, std::function<void()> onClick, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_radius(radius), m_onClick(std::move(onClick))
{
    if (m_onClick)
        setCursor(Qt::PointingHandCursor);
}

void MemoryCardFrame::paintEvent(QPaintEvent*)
{
    OutlinedCard::paint(*this, m_radius, m_fill, Theme::borderSoft);
}

void MemoryCardFrame::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the frame and released outside runs nothing. Unused releases go to
    // QWidget, which ignores them for a parent to handle.
    if (m_onClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onClick();
    else
        QWidget::mouseReleaseEvent(event);
}
