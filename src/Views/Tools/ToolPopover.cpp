#include "Views/Tools/ToolPopover.h"

#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

ToolPopover::ToolPopover(QWidget* panel, QWidget* anchor)
    : QFrame(anchor, Qt::Popup | Qt::FramelessWindowHint)
    , m_panel(panel)
    , m_anchor(anchor)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(panel);
}

QPoint ToolPopover::placement(const QRect& anchorGlobal, const QSize& size, const QRect& screen, int gap)
{
    int x = anchorGlobal.left() + anchorGlobal.width() / 2 - size.width() / 2;
    int y = anchorGlobal.top() - gap - size.height();
    if (!screen.isEmpty()) {
        x = qBound(screen.left(), x, qMax(screen.left(), screen.right() + 1 - size.width()));
        y = qMax(screen.top(), y);
    }
    return {x, y};
}

void ToolPopover::open()
{
    adjustSize();
    place();
    show();
}

void ToolPopover::place()
{
    if (!m_anchor)
        return;
    const QRect anchorGlobal(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
    const QScreen* screen = m_anchor->screen();
    move(placement(anchorGlobal, size(), screen ? screen->availableGeometry() : QRect()));
}

void ToolPopover::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (isVisible())
        place(); // the panel grew or shrank while open
}

void ToolPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    Q_EMIT closed();
}

void ToolPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::bg.on(this));
    painter.setPen(Theme::border.on(this));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
