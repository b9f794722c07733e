/*
 * Paints the whole exposed rectangle itself on each paint event, which lets Qt skip erasing the
 * background first.
 */
#include "Views/Widgets/GridBackground.h"

#include "Views/Widgets/Theme.h"

#include <QPaintEvent>
#include <QPainter>

GridBackground::GridBackground(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridBackground::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Theme::bg.on(this));
}
