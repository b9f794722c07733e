#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// What a goal has used against its limits: work cycles, occurrences, money (US dollars)
// and failures in a row. Every member is optional, so an empty object reads; a member
// present with another type fails the record and the goal that holds it.
struct GoalUsageStats {
    std::optional<qint64> actionCycles;        // "action_cycles"
    std::optional<qint64> occurrences;
    std::optional<qint64> maxActionCycles;     // "max_action_cycles"
    std::optional<qint64> maxOccurrences;      // "max_occurrences"
    std::optional<double> costSpentUsd;        // "cost_spent_usd"
    std::optional<double> maxCostUsd;          // "max_cost_usd"
    std::optional<qint64> consecutiveFailures; // "consecutive_failures"

    // Throws DecodeError.
    static GoalUsageStats fromJson(const QJsonValue& value);
    // The members present, in the order they are read.
    QJsonObject toJson() const;

    bool operator==(const GoalUsageStats&) const = default;
};

size_t qHash(const GoalUsageStats& usage, size_t seed = 0);
