#pragma once

#include "Models/Goals/StaffingBuildOffer.h"
#include "Models/Goals/StaffingCandidate.h"
#include "Models/Goals/StaffingPlaybookOffer.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Who could do the work of one project goal, as the service reports it: a proposed
// marketplace employee (the candidate), a catalogue role, a specialist it could build,
// somebody on the roster who already fits, and a short message.
//
// Read field by field: a member that is missing, null or of another type takes its default,
// and a nested offer that is not an object is absent while the rest still reads. Only a
// reply that is not an object fails.
struct GoalStaffingState {
    std::optional<QString> staffingMode;             // "staffing_mode"
    std::optional<StaffingCandidate> candidate;
    bool needed = false;
    std::optional<QString> rosterFit;                // "roster_fit"
    std::optional<StaffingPlaybookOffer> playbookOffer; // "playbook_offer"
    std::optional<StaffingBuildOffer> buildOffer;    // "build_offer"
    bool needsOwner = false;                         // "needs_owner": nobody is hired without the owner's click
    std::optional<QString> proposeReason;            // "propose_reason"
    std::optional<QString> blockedReason;            // "blocked_reason"
    QString message;

    static GoalStaffingState fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // The owner has something to answer: a candidate (ready or not), a catalogue role or a
    // build that is available, or a message (blanks count).
    bool hasAnyDoor() const;
    bool hasPlaybookDoor() const { return playbookOffer && playbookOffer->available; }
    bool hasBuildDoor() const { return buildOffer && buildOffer->available; }
};
