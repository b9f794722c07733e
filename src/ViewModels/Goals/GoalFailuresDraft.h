#pragma once

#include <QString>

// What the owner left in a goal's failures card: the failed step whose drop form is open,
// the reason typed there, and whether a drop is on its way.
struct GoalFailuresDraft {
    QString waivingID;
    QString reason;
    bool busy = false;
};
