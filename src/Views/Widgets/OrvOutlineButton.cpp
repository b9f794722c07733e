/*
 * Paints an outlined capsule button in layers: the capsule, then the label, then the focus ring.
 */
#include "Views/Widgets/OrvOutlineButton.h"

#include "Views/Widgets/Theme.h"
#include "Views/Widgets/FocusRing.h"

#include <QPainter>

OrvOutlineButton::OrvOutlineButton(const QString& text, QWidget* parent)
    : OrvCapsuleButton(text, QFont::DemiBold, parent)
{
}

// Leaves its border pen set on the painter, so paintEvent sets another for the label.
void OrvOutlineButton::paintCapsule(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The border is centred on the path, so the half-point inset keeps it inside the widget.
    const QPainterPath shape = capsule(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    QColor fill = Theme::elev.on(this);
    // Only the fill fades while pressed; the border keeps its strength.
    if (isDown())
        fill.setAlphaF(pressedOpacity);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(Theme::border.on(this), 1.0));
    painter.drawPath(shape);
}

void OrvOutlineButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCapsule(painter);
    painter.setPen(Theme::textPrimary.on(this));
    painter.setFont(font());
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    FocusRing::paint(painter, *this, QRectF(rect()), height() / 2.0);
}
