/*
 * Forms a clickable row whose size comes from its layout and whose background comes from the
 * selected and hover flags. Enter and leave events drive the hover flag, the setters repaint only
 * on a real change, and paintEvent asks fill for the colour.
 */
#include "Views/Sidebar/SidebarRow.h"

#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

SidebarRow::SidebarRow(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_content = new QHBoxLayout(this);
    m_content->setContentsMargins(8, 6, 8, 6);
    m_content->setSpacing(8);
}

void SidebarRow::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void SidebarRow::setHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    update();
}

QColor SidebarRow::fill() const
{
    QColor color = Theme::surfaceHi.on(this);
    // Selection wins over hover: a selected row keeps the full colour under the pointer, while an
    // unselected one gets it at half opacity.
    if (m_selected)
        return color;
    if (m_hover) {
        color.setAlphaF(0.5);
        return color;
    }
    return Qt::transparent;
}

QSize SidebarRow::sizeHint() const
{
    return m_content->sizeHint();
}

QSize SidebarRow::minimumSizeHint() const
{
    return m_content->minimumSize();
}

void SidebarRow::paintEvent(QPaintEvent*)
{
    const QColor color = fill();
    // A row neither selected nor hovered has alpha 0, so nothing is painted and the background
    // behind it shows.
    if (color.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 11, 11);
    painter.fillPath(shape, color);
}

void SidebarRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    setHover(true);
}

void SidebarRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    setHover(false);
}
