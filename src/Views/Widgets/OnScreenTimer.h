#pragma once

#include "Views/Widgets/OnScreenWatch.h"

#include <QTimer>

#include <functional>

// The repeating timer of a widget's animation (a spinner's turn, a pulse, dots, a running
// readout): once started it ticks only while the widget is on screen (OnScreenWatch), so
// nothing is redrawn that cannot be seen, and it resumes by itself when the widget comes
// back into view (with a tick at once, so a readout is never stale). Each tick calls `tick`,
// by default the widget's update(). Usually a member
// of the widget, as a QTimer would be; it must not outlive the widget.
class OnScreenTimer : public QObject {
    Q_OBJECT
public:
    OnScreenTimer(QWidget& widget, int intervalMs, std::function<void()> tick = {}, QObject* parent = nullptr);

    // Asks for the animation: it runs whenever the widget is on screen, until stop().
    void start();
    void stop();
    bool isStarted() const { return m_started; }
    // Ticking now: started and on screen.
    bool isActive() const { return m_timer.isActive(); }
    bool isOnScreen() const { return m_watch.isOnScreen(); }

Q_SIGNALS:
    void onScreenChanged(bool onScreen);

private:
    void sync();

    OnScreenWatch m_watch;
    QTimer m_timer;
    std::function<void()> m_tick;
    bool m_started = false;
};
