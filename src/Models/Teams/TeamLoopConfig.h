#pragma once

#include <QJsonValue>

#include <optional>

// A team's loop limits as the team chat page reports them under "loop". Read strictly:
// every member may be missing or null, and one present with another type fails the
// record (DecodeError). Saving writes the same limits under other keys ("loop_mode",
// "loop_max_iterations", …; see TeamService).
struct TeamLoopConfig {
    std::optional<bool> enabled;             // "enabled"
    std::optional<qint64> maxIterations;     // "max_iterations"
    std::optional<qint64> maxTokens;         // "max_tokens"
    std::optional<double> maxCostUsd;        // "max_cost_usd", US dollars
    std::optional<qint64> qualityThreshold;  // "quality_threshold"
    std::optional<bool> stopOnNoImprovement; // "stop_on_no_improvement"

    static TeamLoopConfig fromJson(const QJsonValue& value);

    bool operator==(const TeamLoopConfig&) const = default;
};
