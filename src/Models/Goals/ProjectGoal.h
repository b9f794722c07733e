#pragma once

#include "Models/Goals/GoalOutcome.h"
#include "Models/Goals/GoalOwnerDecision.h"
#include "Models/Goals/GoalPendingReviewRef.h"
#include "Models/Goals/GoalPlanStage.h"
#include "Models/Goals/GoalUnblock.h"
#include "Models/Goals/GoalUsageStats.h"
#include "Models/Goals/ProjectGoalOperational.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One goal of a project as the service sends it; identified by `id`. The shared goal
// record of the client: the goals list, goal creation and the goal actions carry it.
//
// Read strictly: "id", "objective" and "status" are required texts; every other member
// may be missing or null, but a value of another type anywhere (sub-records included)
// fails the whole goal. Decimals take any JSON number and never numeric text; whole
// numbers (the version, counts, waves) are read exactly in 64 bits, and a fraction where
// one is expected fails. Nothing has a default.
struct ProjectGoal {
    // Who the goal belongs to: a team, the whole project, or an employee (any other kind).
    struct Owner {
        QString kind;
        std::optional<QString> id;    // the employee's identifier
        std::optional<QString> name;  // the employee's name
        std::optional<QString> slug;  // an owning team's or project's slug
        std::optional<QString> label; // an owning team's or project's display label

        static Owner fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Owner&) const = default;
    };

    QString id;
    QString objective;
    QString status; // compared lower-cased with "awaiting_review"
    std::optional<QString> executionMode;  // "execution_mode"
    std::optional<QString> acceptanceMode; // "acceptance_mode"
    std::optional<double> target;
    std::optional<double> current;
    std::optional<double> baseline;
    std::optional<QString> unit;
    std::optional<QString> direction;
    std::optional<Owner> owner;
    std::optional<GoalPendingReviewRef> pendingReview; // "pending_review"
    std::optional<QString> definitionOfDone;           // "definition_of_done"
    std::optional<qint64> version;
    std::optional<QString> phase;
    std::optional<QString> pauseReason; // "pause_reason"
    std::optional<QString> stopReason;  // "stop_reason"
    std::optional<GoalUnblock> unblock;
    std::optional<QList<GoalPlanStage>> planOutline; // "plan_outline", in the service's order
    std::optional<QString> planStageKey;             // "plan_stage_key": the stage active now
    std::optional<QString> parentGoalId;             // "parent_goal_id"
    std::optional<ProjectGoalOperational> operational;
    std::optional<GoalOwnerDecision> ownerDecision; // "owner_decision"
    std::optional<GoalOutcome> outcome;
    std::optional<GoalUsageStats> usage;
    std::optional<QString> createdAt; // "created_at", as sent
    std::optional<QString> updatedAt; // "updated_at", as sent

    // Throws DecodeError. The keys are read in the order toJson() writes them, so the first
    // member in that order that cannot be read is the one the error names.
    static ProjectGoal fromJson(const QJsonValue& value);
    // The three texts and every member present, sub-records by their own toJson(); what it
    // writes reads back as an equal goal.
    QJsonObject toJson() const;

    // The owner's display name: the team's or project's label, else its slug, else "Team"
    // or "Project"; an employee's name, else "Agent"; "—" without an owner. Kinds compare
    // exactly, and a present text wins even when it is empty.
    QString ownerLabel() const;

    // The goal waits for the owner to accept or reject a delivered result: the status is
    // "awaiting_review" (any case), the pending review has a run, its acceptance status is
    // "pending" (any case; absent counts as pending) and its window is still open at `now`.
    bool needsReview(const QDateTime& now = QDateTime::currentDateTimeUtc()) const;

    // The pending review's deadline is at or before `now`. A missing, empty or unreadable
    // deadline never expires, so such a goal keeps asking for review.
    bool reviewWindowExpired(const QDateTime& now = QDateTime::currentDateTimeUtc()) const;

    // The share of the way from the baseline (0 when absent) to the target, between 0 and
    // 1; the current value defaults to the baseline. Absent without a target above zero,
    // or when a baseline is given that equals the target. The direction is not consulted.
    std::optional<double> progressFraction() const;

    bool operator==(const ProjectGoal&) const = default;
};

size_t qHash(const ProjectGoal::Owner& owner, size_t seed = 0);
size_t qHash(const ProjectGoal& goal, size_t seed = 0);
