/*
 * Turns modifier changes and a timer into start and stop calls; at most one flag is set at a time,
 * and neither means idle.
 */
#include "ViewModels/Voice/ShiftToTalkMachine.h"

void ShiftToTalkMachine::modifiersChanged(bool shift, bool otherModifier)
{
    if (shift) {
        if (otherModifier || m_pending || m_holding)
            return;
        m_pending = true;
        m_actions.schedule();
        return;
    }
    if (m_pending) {
        m_pending = false;
        m_actions.cancelSchedule();
    }
    if (m_holding) {
        m_holding = false;
        m_actions.onStop();
    }
}

void ShiftToTalkMachine::thresholdPassed()
{
    // A timer that fires after a release or reset finds nothing pending.
    if (!m_pending)
        return;
    m_pending = false;
    if (!m_actions.enabled())
        return;
    m_holding = true;
    m_actions.onStart();
}

void ShiftToTalkMachine::reset()
{
    if (m_pending)
        m_actions.cancelSchedule();
    m_pending = false;
    m_holding = false;
}
