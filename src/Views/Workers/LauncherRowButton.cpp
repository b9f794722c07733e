/*
 * Paints a button wholly by itself in one of three looks. The style given at construction decides
 * both the size hint and the branch taken in painting, and the focus ring goes on last, over
 * whichever look was drawn.
 */
#include "Views/Workers/LauncherRowButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/FocusRing.h"

#include <QPainter>
#include <QPainterPath>

LauncherRowButton::LauncherRowButton(Style style, const QString& text, QWidget* parent)
    : QAbstractButton(parent)
    , m_style(style)
{
    setText(text);
    setFont(AppFonts::inter(11, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    // Fixed both ways, so a layout keeps the button at its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LauncherRowButton::sizeHint() const
{
    if (m_style == Style::Delete)
        return {26, 26};
    const QFontMetrics metrics(font());
    // Ten points on either side of the text: 60 wide gives 80 by 26.
    return {metrics.horizontalAdvance(text()) + 20, 26};
}

void LauncherRowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Holds for everything painted after it, the focus ring included.
    if (!isEnabled())
        painter.setOpacity(0.5);
    // Half a point in, so the 1-point outline is not clipped at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 8, 8);
    switch (m_style) {
    case Style::Outline:
        painter.fillPath(shape, Theme::surface.on(this));
        painter.setPen(QPen(Theme::borderSoft.on(this), 1));
        painter.drawPath(shape);
        painter.setPen(Theme::textSecondary.on(this));
        painter.drawText(rect(), Qt::AlignCenter, text());
        break;
    case Style::Brand:
        painter.fillPath(shape, Theme::brandGradient(box));
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, text());
        break;
    case Style::Delete: {
        painter.fillPath(shape, Theme::dangerSurface.on(this));
        QColor tint = Theme::danger.on(this);
        tint.setAlphaF(0.8f);
        Symbols::paint(painter, QRectF(rect()).adjusted(6, 6, -6, -6), u"trash", tint);
        break;
    }
    }
    FocusRing::paint(painter, *this, box, 8);
}
