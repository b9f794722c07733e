#pragma once

#include "Models/Goals/GoalProposal.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The goals a project proposes, as one read of them answers. The list is read as one
// value: when it is missing, not a list, or one element cannot be read (a proposal
// without an id), it is empty. Only a reply that is not an object fails (DecodeError).
struct GoalProposalsState {
    QList<GoalProposal> proposals; // in the service's order
    // The project's autonomy setting as the service reports it; nothing here reads it.
    std::optional<QString> autonomy;

    // The proposals whose status is exactly "pending", in order.
    QList<GoalProposal> pendingOnes() const;

    static GoalProposalsState fromJson(const QJsonValue& value);
};
