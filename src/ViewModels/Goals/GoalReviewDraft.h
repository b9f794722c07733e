#pragma once

#include <QString>

// What the owner left in the review card of a goal's result: the run under review it was left
// over (another run of the goal starts from an empty card), which way on is open (none, the
// acceptance's confirmation, the revision request) and the feedback typed for a revision.
struct GoalReviewDraft {
    enum class Box { none, accept, revision };
    QString runId;
    Box box = Box::none;
    QString feedback;

    bool operator==(const GoalReviewDraft&) const = default;
};
