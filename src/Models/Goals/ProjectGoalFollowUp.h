#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The follow-up goal that a revision note started. Every member may be missing or null;
// one present with another type fails the record.
struct ProjectGoalFollowUp {
    std::optional<QString> requestId; // "request_id"
    std::optional<QString> goalId;    // "goal_id"
    std::optional<QString> status;

    // Throws DecodeError.
    static ProjectGoalFollowUp fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ProjectGoalFollowUp&) const = default;
};
