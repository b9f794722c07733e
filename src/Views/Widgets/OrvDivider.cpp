/*
 * Fills a strip 1 point thick with a theme colour, looked up from the token at each paint.
 */
#include "Views/Widgets/OrvDivider.h"

#include <QPainter>

OrvDivider::OrvDivider(QWidget* parent) : QWidget(parent), m_token(Theme::border)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

OrvDivider::OrvDivider(const ThemeColor& token, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_token(token)
{
    // Only the thickness is fixed here; the length is left to the layout.
    if (orientation == Qt::Horizontal)
        setFixedHeight(1);
    else
        setFixedWidth(1);
}

void OrvDivider::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_token.on(this));
}
