#include "Views/Widgets/FocusRing.h"

#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace FocusRing {

bool shows(const QWidget& widget)
{
    // Qt marks the window when Tab or a shortcut moves the focus in it.
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paint(QPainter& painter, const QWidget& widget, const QRectF& shape, qreal radius)
{
    if (!shows(widget))
        return;
    // On whole pixels, so that both lines are drawn crisp whatever half-pixel the shape's
    // own outline sits on.
    const qreal inset = lineWidth / 2;
    const QRectF ring = QRectF(shape.toAlignedRect()).adjusted(inset, inset, -inset, -inset);
    const qreal corner = std::clamp(radius - inset, 0.0, std::min(ring.width(), ring.height()) / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::accent.on(&widget), lineWidth));
    painter.drawRoundedRect(ring, corner, corner);
    const qreal hairline = 1;
    const QRectF inner = ring.adjusted(inset + hairline / 2, inset + hairline / 2, -inset - hairline / 2,
                                       -inset - hairline / 2);
    const qreal innerCorner = std::max(0.0, corner - inset - hairline / 2);
    painter.setPen(QPen(Theme::surface.on(&widget), hairline));
    painter.drawRoundedRect(inner, innerCorner, innerCorner);
    painter.restore();
}

} // namespace FocusRing
