/*
 * Paints a rounded background behind whatever layout the frame holds and passes that layout's
 * height needs on to the parent. Setters only store values and repaint; fillColor and outlineColor
 * combine tokens and opacities when asked, so painting uses the current theme colours.
 */
#include "Views/Widgets/ChatCardFrame.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

ChatCardFrame::ChatCardFrame(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChatCardFrame::setShape(qreal radius)
{
    m_radius = radius;
    update();
}

void ChatCardFrame::setFill(const ThemeColor& token, qreal opacity)
{
    m_fill = token;
    m_fillOpacity = opacity;
    update();
}

void ChatCardFrame::setOutline(const ThemeColor& token, qreal opacity)
{
    m_outline = token;
    m_outlineOpacity = opacity;
    update();
}

void ChatCardFrame::setFillFactor(qreal factor)
{
    m_fillFactor = factor;
    update();
}

QColor ChatCardFrame::fillColor() const
{
    QColor color = m_fill.on(this);
    // The two opacities multiply: a fill at 0.8 with a factor of 0.5 is drawn at 0.4. The outline
    // is not affected by the factor.
    color.setAlphaF(float(m_fillOpacity * m_fillFactor));
    return color;
}

QColor ChatCardFrame::outlineColor() const
{
    QColor color = m_outline.on(this);
    color.setAlphaF(float(m_outlineOpacity));
    return color;
}

bool ChatCardFrame::hasHeightForWidth() const
{
    // A layout without wrapping content has no height for a width: the frame then reports
    // its size hint, which the layout holding it reads instead of a height of nothing.
    return layout() != nullptr && layout()->hasHeightForWidth();
}

int ChatCardFrame::heightForWidth(int width) const
{
    if (!layout())
        return sizeHint().height();
    // The total variants include the layout's margins, so the result is the height of the whole
    // frame.
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height();
}

void ChatCardFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the inset height makes the ends semicircles: a frame 40 high has an area of 39 and a
    // radius of 19.5. It is worked out at each paint, so it follows a resize.
    const qreal radius = m_radius < 0 ? area.height() / 2 : m_radius;
    QPainterPath shape;
    shape.addRoundedRect(area, radius, radius);
    // Filled first, so that the outline lies over the edge of the fill.
    p.fillPath(shape, fillColor());
    p.setPen(QPen(outlineColor(), 1));
    p.drawPath(shape);
}
