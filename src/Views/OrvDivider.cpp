/*
 * Draws a line one pixel high across the width its layout gives it, looking up the colour at each
 * paint.
 */
#include "Views/OrvDivider.h"

#include "Views/Theme.h"

#include <QPainter>

OrvDivider::OrvDivider(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OrvDivider::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::border.on(this));
}
