/*
 * Stacks a card's content from the top of a padded column and paints the rounded frame behind it
 * from the Look copied at construction.
 */
#include "Views/Strategy/StrategySurface.h"

#include "Views/Widgets/OutlinedCard.h"

StrategySurface::StrategySurface(const Look& look, QWidget* parent) : QWidget(parent), m_look(look)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(look.padding, look.padding, look.padding, look.padding);
    m_column->setSpacing(look.spacing);
    m_column->setAlignment(Qt::AlignTop);
}

void StrategySurface::paintEvent(QPaintEvent*)
{
    OutlinedCard::paint(*this, m_look.radius, m_look.fill, m_look.border);
}
