/*
 * Turns a left-button drag into width requests. A press records the pointer's position, the first
 * move of at least 1 records the panel's width, and that move and later ones report through
 * m_resized. Release clears both records, so each drag starts afresh.
 */
#include "Views/SidePanel/SidePanelResizeHandle.h"

#include "Views/Widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

SidePanelResizeHandle::SidePanelResizeHandle(std::function<double()> currentWidth, std::function<void(double)> resized,
                                             QWidget* parent)
    : QWidget(parent)
    , m_currentWidth(std::move(currentWidth))
    , m_resized(std::move(resized))
{
    setFixedWidth(stripWidth);
    setCursor(Qt::SizeHorCursor);
}

void SidePanelResizeHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRectF((width() - 1) / 2.0, 0, 1, height()), Theme::borderSoft.on(this));
}

void SidePanelResizeHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Measured on the screen, as in the window: the handle itself moves as the panel widens.
    m_pressX = event->globalPosition().x();
    event->accept();
}

void SidePanelResizeHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressX)
        return QWidget::mouseMoveEvent(event);
    const double translation = event->globalPosition().x() - *m_pressX;
    if (!m_dragStartWidth) {
        // A plain click thus reports no width. Once the drag has begun, moving back to within 1
        // still reports.
        if (std::abs(translation) < 1)
            return;
        m_dragStartWidth = m_currentWidth();
    }
    // Moving left widens the panel: with a start width of 400, a press at 900 and the pointer now
    // at 870, this asks for 400 - (-30) = 430.
    m_resized(*m_dragStartWidth - translation);
    event->accept();
}

void SidePanelResizeHandle::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressX.reset();
    m_dragStartWidth.reset();
    QWidget::mouseReleaseEvent(event);
}
