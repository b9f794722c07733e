#pragma once

#include <QString>

// What the owner has opened and typed on a goal review card. The transcript keeps it per
// review, outside the card's widget, so it survives the card being rebuilt (a decision
// being sent, the card scrolled out of sight and back) for as long as the review is listed.
struct GoalReviewCardState {
    enum class Mode { idle, accept, needsWork };
    Mode mode = Mode::idle;
    QString feedback;
};
