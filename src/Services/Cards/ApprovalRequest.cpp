#include "Services/Cards/ApprovalRequest.h"

#include "Net/Http/PathSegment.h"

ApprovalRequest ApprovalRequest::solo(const QString& agentID, qint64 messageID, ApprovalDecision decision)
{
    ApprovalRequest request;
    request.path = QStringLiteral("api/v2/custom-agents/") + pathSegment(agentID) + QStringLiteral("/proposals/")
        + QString::number(messageID);
    request.body.insert(QStringLiteral("action"),
                        decision == ApprovalDecision::approve ? QStringLiteral("accept") : QStringLiteral("reject"));
    return request;
}

ApprovalRequest ApprovalRequest::team(const QString& slug, qint64 messageID, ApprovalDecision decision)
{
    ApprovalRequest request;
    request.path = QStringLiteral("api/v2/orchestrator-chat/") + pathSegment(slug) + QStringLiteral("/approve");
    request.body.insert(QStringLiteral("decision"),
                        decision == ApprovalDecision::approve ? QStringLiteral("approve") : QStringLiteral("reject"));
    request.body.insert(QStringLiteral("approval_id"), JSONValue(messageID)); // every digit, never a double
    request.timeout = teamTimeout;
    return request;
}
