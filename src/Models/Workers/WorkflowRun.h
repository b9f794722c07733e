#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One run of a worker as the service lists it. Read strictly: a missing or non-text "id",
// or another member that is there but not text, fails it (and the list it stands in).
struct WorkflowRun {
    QString id;
    std::optional<QString> customAgentId; // "custom_agent_id": the worker it belongs to
    std::optional<QString> status;
    std::optional<QString> triggerType;   // "trigger_type"
    std::optional<QString> startedAt;     // "started_at", as the service sends it
    std::optional<QString> finishedAt;    // "finished_at"
    std::optional<QString> createdAt;     // "created_at"
    std::optional<QString> errorMessage;  // "error_message"

    static WorkflowRun fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const WorkflowRun&) const = default;
};
