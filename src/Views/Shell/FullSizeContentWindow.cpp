/*
 * Watches a view and the window around it through one event filter and turns their events into two
 * callbacks, either of which may be empty. Show and parent changes of the view lead to attach(),
 * which moves the filter to the new window. State, size, position and screen events of that window
 * lead to refresh().
 */
#include "Views/Shell/FullSizeContentWindow.h"

#include <QEvent>
#include <QWidget>
#include <QtMath>

FullSizeContentWindow::FullSizeContentWindow(QWidget* view, std::function<void(qreal)> onTrafficLightCenterY,
                                             std::function<void(bool)> onFullscreen, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_onTrafficLightCenterY(std::move(onTrafficLightCenterY))
    , m_onFullscreen(std::move(onFullscreen))
{
    m_view->installEventFilter(this);
}

void FullSizeContentWindow::attach(QWidget* window)
{
    if (m_window) {
        if (!window) {
            m_window->removeEventFilter(this);
            m_window = nullptr;
            m_lastCenterY = -1;
            m_lastFullscreen.reset();
            return;
        }
        // A repeated Show in the same window keeps the remembered values, so nothing is reported
        // twice.
        if (window == m_window)
            return;
    } else if (!window) {
        return;
    }
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // With both memories emptied, the refresh() below reports the full-screen state even when it
    // is false.
    m_lastCenterY = -1;
    m_lastFullscreen.reset();
    m_window->installEventFilter(this);
    refresh();
}

void FullSizeContentWindow::refresh()
{
    if (!m_window)
        return;
    const bool fullscreen = m_window->isFullScreen();
    if (!m_lastFullscreen || *m_lastFullscreen != fullscreen) {
        m_lastFullscreen = fullscreen;
        if (m_onFullscreen)
            m_onFullscreen(fullscreen);
    }
    // The platform frame draws the title-bar buttons outside the content: nothing to
    // measure, so no centre is reported.
}

void FullSizeContentWindow::reportCenter(qreal distance)
{
    if (distance <= 2 || distance >= 60)
        return;
    // After a report of 14, a distance of 14.2 is dropped and 14.3 passes. The initial -1 skips
    // this test.
    if (m_lastCenterY >= 0 && qAbs(distance - m_lastCenterY) <= 0.25)
        return;
    m_lastCenterY = distance;
    if (m_onTrafficLightCenterY)
        m_onTrafficLightCenterY(distance);
}

bool FullSizeContentWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::ParentChange:
            // A view that is reparented while not visible passes null, which detaches the filter
            // from the old window until the next Show.
            attach(m_view->isVisible() || event->type() == QEvent::Show ? m_view->window() : nullptr);
            break;
        case QEvent::Hide:
            break;
        default:
            break;
        }
    } else if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::ScreenChangeInternal:
            refresh();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
