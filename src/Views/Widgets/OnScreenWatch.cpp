/*
 * Keeps a cached visibility flag current by filtering the events of the widget and its parents up
 * to its window. A parent change rebuilds that chain, while the other events handled only
 * recompute the flag.
 */
#include "Views/Widgets/OnScreenWatch.h"

#include <QEvent>

OnScreenWatch::OnScreenWatch(QWidget& widget, QObject* parent)
    : QObject(parent)
    , m_widget(widget)
{
    followAncestors();
    m_onScreen = isOnScreen(m_widget);
}

bool OnScreenWatch::isOnScreen(const QWidget& widget)
{
    if (!widget.isVisible() || widget.window()->isMinimized())
        return false;
    // The widget's rectangle, clipped by each ancestor's in turn, in that ancestor's terms.
    QRect seen = widget.rect();
    // A widget 20 high at y = 190 in a parent 200 high keeps 10 rows; at y = 200 nothing is left.
    for (const QWidget* w = &widget; !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        seen = seen.translated(w->pos()) & parent->rect();
        if (seen.isEmpty())
            return false;
    }
    return !seen.isEmpty();
}

void OnScreenWatch::followAncestors()
{
    // A former ancestor may have been deleted since, which leaves its guarded pointer null.
    for (const QPointer<QWidget>& w : std::as_const(m_followed))
        if (w)
            w->removeEventFilter(this);
    m_followed.clear();
    // The window is included, as it is the one that receives WindowStateChange.
    for (QWidget* w = &m_widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_followed.append(w);
    }
}

bool OnScreenWatch::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        followAncestors();
        recheck();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        recheck();
        break;
    default:
        break;
    }
    return false;
}

void OnScreenWatch::recheck()
{
    const bool now = isOnScreen(m_widget);
    if (now == m_onScreen)
        return;
    // Stored before the signal, so isOnScreen() agrees with it in the receivers.
    m_onScreen = now;
    Q_EMIT onScreenChanged(now);
}
