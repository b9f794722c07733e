/*
 * Opens a panel in a popup window beside its anchor, keeps it placed there as the panel changes
 * size, and reports its end once through closed(). The placing is split into pure geometry
 * (placement, hanging) and place(), which feeds it the real anchor and screen and, for Below,
 * renews the window's mask. Closing runs through closeEvent: a close caused by a modal dialog
 * coming up is refused and turned into a hide, and an event filter on those dialogs later brings
 * the popover back. The flags m_dismissing, m_aside and m_announced tell these paths apart.
 */
#include "Views/Tools/ToolPopover.h"

#include "Views/Widgets/Theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The modal windows that are coming up right now: shown, but not yet the application's modal
// window. Qt closes every popup as such a window shows.
QList<QWidget*> dialogsComingUp(const QWidget* self)
{
    QList<QWidget*> coming;
    const QWindow* modal = QGuiApplication::modalWindow();
    // A dialog that already is the application's modal window is left out, so a close that comes
    // while one stands open counts as an ordinary close.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != self && top->isModal() && top->isVisible() && top->windowHandle() != modal)
            coming.append(top);
    return coming;
}

} // namespace

ToolPopover::ToolPopover(QWidget* panel, QWidget* anchor, Placement where, QWidget* owner)
    : QFrame(owner ? owner : anchor, Qt::Popup | Qt::FramelessWindowHint)
    , m_panel(panel)
    , m_anchor(anchor)
    , m_where(where)
{
    // An accepted close deletes the popover and its panel, while a plain hide() does not; stepping
    // aside for a dialog relies on that difference.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    // One pixel on each side is left for the frame line. Below adds the arrow's height on top, 1 +
    // 8 = 9, so the panel starts under the arrow.
    if (where == Placement::Below)
        layout->setContentsMargins(1, 1 + arrowHeight, 1, 1);
    else
        layout->setContentsMargins(1, 1, 1, 1);
    // The window follows the panel's size hint by itself, and each such change arrives in
    // resizeEvent, which places it again.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(panel);
}

QPoint ToolPopover::placement(const QRect& anchorGlobal, const QSize& size, const QRect& screen, int gap)
{
    // For an anchor at left 100, top 500, 40 wide, and a popover of 200 by 150 with gap 6: x = 100
    // + 20 - 100 = 20 and y = 500 - 6 - 150 = 344.
    int x = anchorGlobal.left() + anchorGlobal.width() / 2 - size.width() / 2;
    int y = anchorGlobal.top() - gap - size.height();
    if (!screen.isEmpty()) {
        // QRect::right() is the last column inside, hence the + 1. The qMax keeps the upper bound
        // from falling below the lower one when the popover is wider than the screen; the left
        // edge then wins.
        x = qBound(screen.left(), x, qMax(screen.left(), screen.right() + 1 - size.width()));
        y = qMax(screen.top(), y);
    }
    return {x, y};
}

ToolPopover::Hanging ToolPopover::hanging(const QRect& anchorGlobal, const QSize& size, const QRect& screen, int gap)
{
    const int centre = anchorGlobal.left() + anchorGlobal.width() / 2;
    int x = centre - size.width() / 2;
    int y = anchorGlobal.bottom() + 1 + gap;
    if (!screen.isEmpty()) {
        x = qBound(screen.left(), x, qMax(screen.left(), screen.right() + 1 - size.width()));
        y = qBound(screen.top(), y, qMax(screen.top(), screen.bottom() + 1 - size.height()));
    }
    // The arrow's base must stay clear of the rounded corners, so its tip keeps 10 + 9 = 19 from
    // either side. Example: centre 1010, width 200, screen columns 0 to 1023: x moves from 910
    // back to 824, the tip would be at 186 and is held at 181.
    const int margin = cornerRadius + arrowHalfWidth;
    const int arrowX = qBound(margin, centre - x, qMax(margin, size.width() - margin));
    return {{x, y}, arrowX};
}

void ToolPopover::open()
{
    // The size has to be settled first, since place() computes from size().
    adjustSize();
    place();
    show();
}

void ToolPopover::setAnchor(QWidget* anchor)
{
    m_anchor = anchor;
    if (isVisible())
        place();
}

void ToolPopover::dismiss()
{
    // Makes closeEvent let this close through even if a dialog is coming up. When the popover is
    // already hidden no hide event follows, so closeEvent is what announces the end.
    m_dismissing = true;
    close();
}

void ToolPopover::place()
{
    if (!m_anchor)
        return;
    QRect anchorGlobal(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
    const QScreen* screen = m_anchor->screen();
    QRect available = screen ? screen->availableGeometry() : QRect();
    if (!isWindow() && parentWidget()) {
        // Drawn inside a page (a picture of the screen): placed within the page.
        anchorGlobal.moveTopLeft(m_anchor->mapTo(parentWidget()->window(), QPoint(0, 0)));
        // move() takes parent coordinates for a child widget, so the parent's own offset in the
        // window is taken off: an anchor at (300, 500) under a parent at (50, 20) becomes (250,
        // 480).
        anchorGlobal.translate(-parentWidget()->mapTo(parentWidget()->window(), QPoint(0, 0)));
        available = parentWidget()->rect();
    }
    if (m_where == Placement::Above) {
        move(placement(anchorGlobal, size(), available));
        return;
    }
    const Hanging at = hanging(anchorGlobal, size(), available);
    move(at.topLeft);
    // Moving alone sends no resize event, so a shifted arrow has to renew the mask and the
    // painting here.
    if (at.arrowX != m_arrowX) {
        m_arrowX = at.arrowX;
        reshape();
        update();
    }
}

QPainterPath ToolPopover::outline(qreal inset) const
{
    QPainterPath path;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_where == Placement::Above) {
        path.addRect(box);
        return path;
    }
    const QRectF body = box.adjusted(0, arrowHeight, 0, 0);
    path.addRoundedRect(body, cornerRadius, cornerRadius);
    QPainterPath arrow;
    // The base reaches one unit into the body so that the two shapes overlap and unite into one
    // outline without a line between them.
    arrow.moveTo(m_arrowX - arrowHalfWidth, body.top() + 1);
    arrow.lineTo(m_arrowX, box.top());
    arrow.lineTo(m_arrowX + arrowHalfWidth, body.top() + 1);
    arrow.closeSubpath();
    return path.united(arrow);
}

void ToolPopover::reshape()
{
    if (m_where == Placement::Below)
        setMask(QRegion(outline(0).toFillPolygon().toPolygon()));
}

void ToolPopover::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Shapes the new size with the arrow where it was; place() then shapes it once more if the
    // arrow has to move.
    reshape();
    if (isVisible())
        place(); // the panel grew or shrank while open
}

// An open popup also receives presses made outside it, with positions beyond rect(). The anchor is
// therefore compared in global coordinates.
void ToolPopover::mousePressEvent(QMouseEvent* event)
{
    // A press on the control that opened it only closes it: Qt would hand the same press on to
    // the control, which would open it again.
    if (m_anchor && !rect().contains(event->position().toPoint())
        && QRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size()).contains(event->globalPosition().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay);
    QFrame::mousePressEvent(event);
}

void ToolPopover::closeEvent(QCloseEvent* event)
{
    if (!m_dismissing && !m_aside && isVisible()) {
        if (const QList<QWidget*> dialogs = dialogsComingUp(this); !dialogs.isEmpty()) {
            event->ignore();
            stepAside(dialogs);
            return;
        }
    }
    QFrame::closeEvent(event);
    if (event->isAccepted())
        announceClosed();
}

void ToolPopover::stepAside(const QList<QWidget*>& dialogs)
{
    // Set before hide(), because hideEvent reads it to tell stepping aside from closing.
    m_aside = true;
    for (QWidget* dialog : dialogs) {
        m_dialogs.append(dialog);
        dialog->installEventFilter(this);
    }
    hide();
}

bool ToolPopover::eventFilter(QObject* watched, QEvent* event)
{
    if (m_aside && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)) {
        // Once the last of them has gone, after it has finished going.
        QMetaObject::invokeMethod(this, &ToolPopover::comeBack, Qt::QueuedConnection);
    }
    return QFrame::eventFilter(watched, event);
}

// May be queued several times, once for each hide or destroy event seen. The first call that finds
// no dialog visible clears m_aside, and later ones return at once. Destroyed dialogs read as null
// and count as gone.
void ToolPopover::comeBack()
{
    if (!m_aside)
        return;
    for (const QPointer<QWidget>& dialog : std::as_const(m_dialogs))
        if (dialog && dialog->isVisible())
            return;
    for (const QPointer<QWidget>& dialog : std::as_const(m_dialogs))
        if (dialog)
            dialog->removeEventFilter(this);
    m_dialogs.clear();
    m_aside = false;
    if (!m_anchor || !m_anchor->isVisible()) {
        dismiss(); // what opened it has gone meanwhile
        return;
    }
    // The panel may have changed size while hidden, when resizeEvent does not place the popover.
    adjustSize();
    place();
    show();
}

void ToolPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (!m_aside)
        announceClosed();
}

void ToolPopover::announceClosed()
{
    if (m_announced)
        return;
    // Hiding and closing both lead here. The flag is set before the signal so that a slot that
    // closes the popover again cannot cause a second one.
    m_announced = true;
    Q_EMIT closed();
}

void ToolPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_where == Placement::Above) {
        painter.fillRect(rect(), Theme::bg.on(this));
        painter.setPen(Theme::border.on(this));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a unit of inset centres the one-unit line on whole pixels and keeps it inside the mask,
    // which is cut from the outline without inset.
    const QPainterPath frame = outline(0.5);
    painter.fillPath(frame, Theme::bg.on(this));
    painter.setPen(QPen(Theme::border.on(this), 1));
    painter.drawPath(frame);
}
