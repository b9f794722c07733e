#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Cards/ApprovalDecision.h"

#include <QString>

#include <optional>

// One approval answer as it goes to the service: path, JSON body and time-out.
struct ApprovalRequest {
    QString path;
    JSONObject body;
    std::optional<double> timeout; // seconds; absent: the client's default

    static constexpr double teamTimeout = 330.0;

    // An employee's proposal: "api/v2/custom-agents/<id>/proposals/<message id>" with
    // {"action": "accept" | "reject"}.
    static ApprovalRequest solo(const QString& agentID, qint64 messageID, ApprovalDecision decision);
    // A team orchestrator's request: "api/v2/orchestrator-chat/<slug>/approve" with
    // {"decision": "approve" | "reject", "approval_id": <message id>}, given 330 s.
    static ApprovalRequest team(const QString& slug, qint64 messageID, ApprovalDecision decision);

    bool operator==(const ApprovalRequest&) const = default;
};
