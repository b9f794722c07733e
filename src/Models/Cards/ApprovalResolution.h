#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The service's answer to an approval. The reply must be an object; "status" is its
// "status", else its "decision", else "resolved". A member present with another type than
// text fails the reply.
struct ApprovalResolution {
    QString status;
    std::optional<QString> createdAgentID; // "created_agent_id": an employee the approval created
    std::optional<QString> workerName;     // "worker_name"

    // Throws DecodeError.
    static ApprovalResolution fromJson(const QJsonValue& value);

    bool operator==(const ApprovalResolution&) const = default;
};
