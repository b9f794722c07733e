/*
 * Paints a push button entirely by itself, without the platform style, and sizes it from the same
 * font and text that it draws. The tint is resolved at each paint, and the look decides whether it
 * becomes a solid fill or a wash with an outline.
 */
#include "Views/TintedButton.h"

#include "Views/AppFonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 4;
constexpr qreal radius = 6;
} // namespace

TintedButton::TintedButton(Look look, const ThemeColor& tint, const QString& text, QWidget* parent)
    : QPushButton(text, parent)
    , m_look(look)
    , m_tint(tint)
{
    setFont(AppFonts::system(12, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TintedButton::sizeHint() const
{
    // A text 40 wide in a font 15 high gives 60 by 23. The fixed size policy holds the button to
    // this hint.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding};
}

void TintedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter's opacity applies to everything drawn below, so background and label fade
    // together.
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    const QColor tint = m_tint.on(this);
    QPainterPath shape;
    // The half-pixel inset centres the 1-wide outline on whole pixels; on the bare rectangle its
    // outer half would be cut off.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QColor label = tint;
    if (m_look == Look::Filled) {
        QColor fill = tint;
        if (isDown())
            fill = fill.darker(115);
        painter.fillPath(shape, fill);
        label = Theme::inkText.on(this);
    } else {
        QColor wash = tint;
        // Pressing strengthens the wash here, whereas the filled look darkens its colour.
        wash.setAlphaF(isDown() ? 0.22 : 0.1);
        painter.fillPath(shape, wash);
        QColor outline = tint;
        outline.setAlphaF(0.55);
        painter.setPen(QPen(outline, 1.0));
        painter.drawPath(shape);
    }
    painter.setPen(label);
    painter.setFont(font());
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
}
