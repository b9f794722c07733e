/*
 * Paints a rounded box whose fill and outline colours are looked up from the theme at each paint,
 * the style deciding between a filled box and a dashed, empty one.
 */
#include "Views/Tools/ToolCard.h"

#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>

ToolCard::ToolCard(qreal radius, Style style, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_style(style)
{
}

void ToolCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(Theme::borderSoft.on(this), 1);
    std::optional<QColor> fill;
    if (m_style == Style::Filled)
        fill = Theme::surface.on(this);
    else
        pen.setDashPattern({4, 4});
    OutlinedCard::paint(painter, QRectF(rect()), m_radius, fill, pen);
}
