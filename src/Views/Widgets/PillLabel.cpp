/*
 * Paints a capsule behind the themed label's text, with the padding held as contents margins.
 */
#include "Views/Widgets/PillLabel.h"

#include <QPainter>
#include <QPainterPath>

PillLabel::PillLabel(const QString& text, const QFont& font, const ThemeColor& color, const ThemeColor& fill,
                     QMargins padding, QWidget* parent)
    : ThemedLabel(text, font, color, parent), m_fill(fill)
{
    setContentsMargins(padding);
}

void PillLabel::paintEvent(QPaintEvent* event)
{
    {
        // The enclosing block ends this painter before the base class paints, since two painters
        // cannot be active on one widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(capsule, m_fill.on(this));
    }
    ThemedLabel::paintEvent(event);
}
