#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One cycle of a project goal: one pass of work, what started it, what it did, how much
// of it the service confirmed, how it ended and what it cost. Identified by `id`.
//
// Read field by field: only "id" is required (a text); every other member that is missing,
// null or of another type takes its default, and the counts and the cost also read from
// numeric text.
struct GoalRun {
    QString id;
    QString goalId;                        // "goal_id"
    qint64 sequence = 0;                   // the cycle's number within its goal
    QString status;                        // "succeeded", "failed" or another code, as sent
    std::optional<QString> phase;
    std::optional<QString> trigger;        // what started the cycle
    std::optional<QString> actionSummary;  // "action_summary"
    qint64 actionCount = 0;                // "action_count"
    qint64 verifiedActionCount = 0;        // "verified_action_count"
    std::optional<QString> errorCode;      // "error_code", words joined by "_"
    std::optional<QString> errorDetail;    // "error_detail"
    double costUsd = 0;                    // "cost_usd", finite
    std::optional<QString> startedAt;      // "started_at", as sent
    std::optional<QString> finishedAt;     // "finished_at", as sent

    // Throws DecodeError when the value is not an object or has no text "id".
    static GoalRun fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // "5 actions", or "5 actions · 2 confirmed" while not all are confirmed; empty without
    // actions.
    QString actionsLine() const;
    // Why a failed cycle failed: its detail trimmed, else its code with spaces for "_";
    // nothing for a cycle that did not fail or says nothing.
    std::optional<QString> failureLine() const;

    bool succeeded() const { return status == QLatin1String("succeeded"); }
    bool failed() const { return status == QLatin1String("failed"); }

    bool operator==(const GoalRun&) const = default;
};

size_t qHash(const GoalRun& run, size_t seed = 0);
