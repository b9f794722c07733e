#pragma once

#include <QString>

#include <optional>

// A goal result waiting for the owner's review, shown in the chat as a review card.
// Built from a listed goal (GoalReviewBuilder), never decoded. Identity: `runId`.
struct GoalReviewItem {
    QString goalId;
    QString runId;
    qint64 version = 0; // the goal version the owner's decision is made against
    QString objective;  // "this goal" when the goal has none
    QString definitionOfDone;
    std::optional<QString> reviewDeadline;
    std::optional<QString> onExpiry;

    const QString& id() const { return runId; }
    bool operator==(const GoalReviewItem&) const = default;
};
