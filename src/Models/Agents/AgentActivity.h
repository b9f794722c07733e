#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// Activity times of one employee in the directory reply, kept as the service sent them.
struct AgentActivity {
    std::optional<QString> lastMessageAt;   // "last_message_at"
    std::optional<QString> scheduledTaskId; // "scheduled_task_id"
    std::optional<QString> nextRunAt;       // "next_run_at"

    // Throws DecodeError when the value is not an object or a member is not a string.
    static AgentActivity fromJson(const QJsonValue& value);

    bool operator==(const AgentActivity&) const = default;
};
