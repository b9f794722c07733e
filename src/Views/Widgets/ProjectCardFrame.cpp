/*
 * Draws a card's frame: the one-argument paint opens an antialiased painter on the card and hands
 * its whole rectangle to the other, which takes both theme colours as they stand for that card.
 */
#include "Views/Widgets/ProjectCardFrame.h"

#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QWidget>

namespace ProjectCardFrame {

QPainterPath shape(const QRectF& box)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

void paint(QWidget& card)
{
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, card, QRectF(card.rect()));
}

void paint(QPainter& painter, const QWidget& card, const QRectF& box)
{
    OutlinedCard::paint(painter, box, radius, Theme::elev.on(&card), QPen(Theme::border.on(&card), 1));
}

} // namespace ProjectCardFrame
