#pragma once

#include "Models/Goals/GoalListItem.h"

#include <QList>
#include <QString>

// One live goal as the goal tool lists it: its title, a line of progress or cadence, and
// a status with its tone.
struct GoalToolRow {
    enum class Tone { Active, Working, Attention };

    QString id;
    QString title;
    QString detail;
    QString status;
    Tone tone = Tone::Active;

    // The rows of a goal list in the service's order, without the goals that are over
    // (status "completed", "stopped", "archived" or "failed", in any case).
    static QList<GoalToolRow> fromGoals(const QList<GoalListItem>& goals);
    static GoalToolRow fromGoal(const GoalListItem& goal);

    bool operator==(const GoalToolRow&) const = default;
};
