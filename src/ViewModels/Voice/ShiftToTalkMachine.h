#pragma once

#include <functional>

// Push-to-talk on the Shift key, as states: holding Shift by itself past a threshold
// starts, letting it go stops. The owner feeds it every change of the modifier keys held
// and tells it when the threshold timer it scheduled has run out; the machine asks the
// owner to schedule or cancel that timer and calls the start and stop actions.
//
//   idle     Shift down alone            → pending (timer scheduled)
//   idle     Shift down with Ctrl/Alt/Meta → idle
//   pending  Shift up                    → idle (timer cancelled)
//   pending  other modifiers change      → pending (neither cancelled nor tested again)
//   pending  threshold, enabled false    → idle
//   pending  threshold, enabled true     → holding (start)
//   holding  Shift still down            → holding
//   holding  Shift up                    → idle (stop)
//   any      reset (the view is gone)    → idle, no stop
class ShiftToTalkMachine {
public:
    struct Actions {
        std::function<bool()> enabled; // asked at the threshold, not when Shift goes down
        std::function<void()> onStart;
        std::function<void()> onStop;
        std::function<void()> schedule;       // start the threshold timer
        std::function<void()> cancelSchedule; // stop it
    };

    explicit ShiftToTalkMachine(Actions actions) : m_actions(std::move(actions)) {}

    // The modifier keys held after a change: Shift, and whether Control, Alt or Meta is down.
    void modifiersChanged(bool shift, bool otherModifier);
    // The timer scheduled for a pending start has run out.
    void thresholdPassed();
    // Back to idle without a stop: the owner ends its own recording.
    void reset();

    bool isPending() const { return m_pending; }
    bool isHolding() const { return m_holding; }

private:
    Actions m_actions;
    bool m_pending = false;
    bool m_holding = false;
};
