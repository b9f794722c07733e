#pragma once

#include <QString>

// What the owner left in a goal's staffing card: the dismiss form and its note, the brief
// editor and their own brief, and the choice on its way ("hire", "playbook", "build" or
// "dismiss"; empty for none).
struct GoalStaffingDraft {
    bool dismissOpen = false;
    QString note;
    bool briefOpen = false;
    QString brief;
    QString busy;
};
