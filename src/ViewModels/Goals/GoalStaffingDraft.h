#pragma once

#include <QString>

// What the owner left in a goal's staffing card: the dismiss form and its note with the
// candidate (listing) they were left over (another candidate starts with the form closed and
// empty), the brief editor and their own brief, and the choice on its way ("hire",
// "playbook", "build" or "dismiss"; empty for none) with the failure of the last one, which
// a card made after it ended shows too.
struct GoalStaffingDraft {
    QString listingId;
    bool dismissOpen = false;
    QString note;
    bool briefOpen = false;
    QString brief;
    QString busy;
    QString error;
};
