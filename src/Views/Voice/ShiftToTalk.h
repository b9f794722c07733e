#pragma once

#include "ViewModels/Voice/ShiftToTalkMachine.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QWidget;

// Shift-to-talk for a view: while `view` is on screen, every modifier key the application
// receives is watched, and holding Shift by itself for 0.35 s calls `onStart`, letting it
// go calls `onStop` (see ShiftToTalkMachine). `enabled` is asked at the threshold. Key
// events pass on unchanged, so Shift keeps working for typing. When the view leaves the
// screen the watch ends without a stop: the owner ends its own recording.
class ShiftToTalk : public QObject {
    Q_OBJECT
public:
    static constexpr int thresholdMs = 350;

    ShiftToTalk(QWidget* view, std::function<bool()> enabled, std::function<void()> onStart,
                std::function<void()> onStop);
    ~ShiftToTalk() override;

    bool isWatching() const { return m_watching; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void install();
    void remove();
    void keyChanged(const QKeyEvent& event);

    QPointer<QWidget> m_view;
    QTimer m_threshold;
    ShiftToTalkMachine m_machine;
    bool m_watching = false;
};
