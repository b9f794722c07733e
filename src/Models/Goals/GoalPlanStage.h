#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One stage of a goal's plan outline; identified by `key`. Read strictly: the six
// required members must be there with their types, an optional one may be missing or
// null but fails the stage (and the goal that holds it) when present with another type.
struct GoalPlanStage {
    QString key;
    QString title;
    qint64 wave = 0; // counted from 0
    QString why;
    std::optional<QString> needsAccess;  // "needs_access"
    std::optional<double> outputTarget;  // "output_target"
    std::optional<QString> proofKind;    // "proof_kind"
    QString source;
    QString state;                       // "pending", "running", "dropped" or another code
    std::optional<QString> childGoalId;  // "child_goal_id"
    std::optional<QString> droppedReason; // "dropped_reason"

    // Throws DecodeError.
    static GoalPlanStage fromJson(const QJsonValue& value);
    // The required members first, then those present of the optional ones.
    QJsonObject toJson() const;

    bool operator==(const GoalPlanStage&) const = default;
};

size_t qHash(const GoalPlanStage& stage, size_t seed = 0);
