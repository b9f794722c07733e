#pragma once

#include <QHashFunctions>
#include <QJsonValue>

#include <optional>

// The service's counters over a project's goals. The client computes none of them; a
// counter the service left out stays absent (it is not zero). Read strictly: a counter
// that is not a whole number fails the summary.
struct ProjectGoalsSummary {
    std::optional<qint64> total;
    std::optional<qint64> attentionRequired;  // "attention_required"
    std::optional<qint64> awaitingReview;     // "awaiting_review"
    std::optional<qint64> unresolvedFailures; // "unresolved_failures"
    std::optional<qint64> ownerRequired;      // "owner_required"
    std::optional<qint64> liveChildren;       // "live_children"
    std::optional<qint64> pausedChildren;     // "paused_children"
    std::optional<qint64> accessBlocked;      // "access_blocked"

    // Throws DecodeError.
    static ProjectGoalsSummary fromJson(const QJsonValue& value);

    bool operator==(const ProjectGoalsSummary&) const = default;
};

size_t qHash(const ProjectGoalsSummary& summary, size_t seed = 0);
