/*
 * Paints a capsule-shaped push button wholly by itself, without the style's drawing, and takes its
 * size from the font and text.
 */
#include "Views/OrvOutlineButton.h"

#include "Views/AppFonts.h"
#include "Views/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int verticalPadding = 12;
}

OrvOutlineButton::OrvOutlineButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setFont(AppFonts::system(13, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize OrvOutlineButton::sizeHint() const
{
    // One line height is added to the text's width as side room. Text 80 wide in a font 16 high
    // gives 96 by 40, the height being 16 + 2 × 12.
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + fm.height(), fm.height() + 2 * verticalPadding};
}

QSize OrvOutlineButton::minimumSizeHint() const
{
    return sizeHint();
}

void OrvOutlineButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the outline inside the
    // widget and on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2.0, box.height() / 2.0);
    QColor fill = Theme::elev.on(this);
    // Only the fill fades while pressed; the outline and the text keep their full strength.
    if (isDown())
        fill.setAlphaF(pressedOpacity);
    painter.fillPath(capsule, fill);
    painter.setPen(QPen(Theme::border.on(this), 1.0));
    painter.drawPath(capsule);
    painter.setPen(Theme::textPrimary.on(this));
    painter.setFont(font());
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
}
