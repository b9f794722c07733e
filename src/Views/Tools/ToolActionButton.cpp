/*
 * Paints a rounded accent button whose padding, radius and font come from the caller, and whose
 * size follows from its text.
 */
#include "Views/Tools/ToolActionButton.h"

#include "Views/Widgets/Theme.h"
#include "Views/Widgets/FocusRing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

ToolActionButton::ToolActionButton(const QString& text, const QFont& font, QMargins padding, qreal radius,
                                   QWidget* parent)
    : QAbstractButton(parent)
    , m_padding(padding)
    , m_radius(radius)
{
    setText(text);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToolActionButton::sizeHint() const
{
    // Fractional text sizes are rounded up before the padding is added: a text 40.2 wide with 10
    // at each side gives 41 + 20 = 61, so it is not cut.
    const QFontMetricsF metrics(font());
    return QSize(qCeil(metrics.horizontalAdvance(text())) + m_padding.left() + m_padding.right(),
                 qCeil(metrics.height()) + m_padding.top() + m_padding.bottom());
}

void ToolActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled is tested first, so its stronger fade wins over the pressed one. The opacity stays
    // set to the end and covers the label and the focus ring too.
    if (!isEnabled())
        painter.setOpacity(0.5);
    else if (isDown())
        painter.setOpacity(0.85);
    QPainterPath shape;
    // No half-pixel inset is needed, since the shape is only filled and has no outline.
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(shape, Theme::accent.on(this));
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
    FocusRing::paint(painter, *this, QRectF(rect()), m_radius);
}
