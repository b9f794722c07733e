#pragma once

#include <QString>

// What the owner left in a goal's failures card: the failed step whose drop form is open,
// the reason typed there, whether a drop is on its way, and the failure of the last drop,
// which a card made after it ended shows too.
struct GoalFailuresDraft {
    QString waivingID;
    QString reason;
    bool busy = false;
    QString error;
};
