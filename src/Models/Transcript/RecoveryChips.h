#pragma once

#include "Models/Transcript/ChatRowItem.h"
#include "Models/Transcript/DerivedRowsBox.h"
#include "Models/Transcript/SoloChoiceChip.h"

#include <QList>
#include <QStringList>

// The one-tap next moves offered when an employee's turn ends: the choices the employee
// offered, the report chips ("Fix the top issue", "Track as a goal") or the failed-step
// chips ("Try again", "Skip and continue", "Try another approach"). The first rule that
// applies decides. Computed afresh on every build of the transcript.
namespace RecoveryChips {

// What the solo chips read of the chat.
struct Chat {
    bool isTeam = false;
    bool isThinking = false;
    bool historyLoaded = false;
};

// The chips under the last row of an employee chat; empty when none apply.
QList<SoloChoiceChip> soloChoiceChips(const Chat& chat, const DerivedRowsBox& derived);

// A team chat's choices, for the one single row whose message offered them; empty otherwise.
QStringList choiceChipsFor(const ChatRowItem& row, const DerivedRowsBox& derived);

} // namespace RecoveryChips
