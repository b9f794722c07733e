/*
 * Paints a rounded card and turns a left press and release inside it into one call of `onClick`.
 */
#include "Views/Memory/MemoryRowCard.h"

#include "Views/Widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

MemoryRowCard::MemoryRowCard(std::function<void()> onClick, QWidget* parent)
    : QWidget(parent), m_onClick(std::move(onClick))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void MemoryRowCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    painter.fillPath(shape, Theme::bg.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(shape);
}

void MemoryRowCard::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // Accepted, so the press does not go on to the parent widget.
    event->accept();
}

void MemoryRowCard::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the card cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the callback, after which no member is touched.
    m_pressed = false;
    if (click && m_onClick)
        m_onClick();
}
