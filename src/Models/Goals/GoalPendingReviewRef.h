#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The result of a goal cycle that waits for the owner's review, as a goal embeds it.
// Read strictly: "run_id" is a required text; the rest may be missing or null but fail
// the record when present with another type.
struct GoalPendingReviewRef {
    QString runId;                           // "run_id"
    std::optional<QString> acceptanceStatus; // "acceptance_status"
    std::optional<QString> reviewDeadline;   // "review_deadline", an ISO-8601 time as sent
    std::optional<QString> onExpiry;         // "on_expiry"

    // Throws DecodeError.
    static GoalPendingReviewRef fromJson(const QJsonValue& value);
    // "run_id" and the members present.
    QJsonObject toJson() const;

    bool operator==(const GoalPendingReviewRef&) const = default;
};

size_t qHash(const GoalPendingReviewRef& review, size_t seed = 0);
