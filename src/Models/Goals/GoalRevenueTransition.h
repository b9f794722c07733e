#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One proven stage change of one object of a revenue play's deal (a prospect found, a
// payment captured, cash received, a refund), with the proof behind it. Every member is
// optional and absent when missing, null or not a string; any object reads.
struct GoalRevenueTransition {
    std::optional<QString> objectKey; // "object_key"
    std::optional<QString> fromState; // "from_state", a stage key
    std::optional<QString> toState;   // "to_state", a stage key
    std::optional<QString> source;    // "owner_attestation" for a step the owner attested
    std::optional<QString> proofKind; // "proof_kind"
    std::optional<QString> proofRef;  // "proof_ref"
    std::optional<QString> createdAt; // ISO 8601

    // The object, both states, the proof reference and the time, those present, joined
    // with "|": two transitions that agree in them are one step.
    QString id() const;
    // "<from label> → <to label>".
    QString label() const;
    // "<kind>: <reference>", or the one of them that is not blank, or empty.
    QString proofLine() const;
    // A refund or a chargeback: the step went against the deal.
    bool isNegative() const;
    bool isAttested() const { return source == QLatin1String("owner_attestation"); }

    static GoalRevenueTransition fromJson(const QJsonValue& value);

    bool operator==(const GoalRevenueTransition&) const = default;
};
