/*
 * Runs a timer only while the animation is started and the widget is on screen; start, stop and
 * each visibility change go through sync(), which brings the timer in line with both.
 */
#include "Views/Widgets/OnScreenTimer.h"

OnScreenTimer::OnScreenTimer(QWidget& widget, int intervalMs, std::function<void()> tick, QObject* parent)
    : QObject(parent)
    , m_watch(widget)
{
    m_timer.setInterval(intervalMs);
    if (!tick)
        tick = [&widget] { widget.update(); };
    m_tick = std::move(tick);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_tick(); });
    connect(&m_watch, &OnScreenWatch::onScreenChanged, this, [this](bool onScreen) {
        // Synced first, so receivers of the signal find isActive() up to date.
        sync();
        Q_EMIT onScreenChanged(onScreen);
    });
}

void OnScreenTimer::start()
{
    m_started = true;
    sync();
}

void OnScreenTimer::stop()
{
    m_started = false;
    sync();
}

void OnScreenTimer::sync()
{
    const bool run = m_started && m_watch.isOnScreen();
    // A repeated start() while ticking neither restarts the interval nor adds a tick.
    if (run && !m_timer.isActive()) {
        m_timer.start();
        m_tick();
    }
    else if (!run && m_timer.isActive())
        m_timer.stop();
}
