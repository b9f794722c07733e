#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// The service's reply to a step of starting a goal (the objective, an answer, or a
// resume): either the goal has started ("started", with the goal), or a question waits
// ("clarification_required", "setup_required", "clarification_exhausted"), or something
// else happened that "error" or "message" may explain. Read strictly: every member may be
// missing or null, and one present with another type fails the reply (DecodeError).
struct GoalAutoStartResponse {
    // The started goal.
    struct Goal {
        std::optional<QString> id;
        std::optional<QString> objective;
        bool operator==(const Goal&) const = default;
    };

    std::optional<QString> status;
    std::optional<QString> requestId; // "request_id"
    std::optional<QString> question;
    std::optional<QStringList> options;
    std::optional<qint64> step;
    std::optional<qint64> totalSteps; // "total_steps"
    std::optional<Goal> goal;
    std::optional<QString> error;
    std::optional<QString> message;

    static GoalAutoStartResponse fromJson(const QJsonValue& value);

    bool operator==(const GoalAutoStartResponse&) const = default;
};
