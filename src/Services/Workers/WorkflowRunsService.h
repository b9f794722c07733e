#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Workers/WorkflowRun.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class APIClient;

// A worker's recent runs, for the audit page: GET "api/v2/workflow-runs" with "agent_id" and
// "limit" (so the account's other runs do not crowd a worker's own out of the limit), and,
// as the service may list every worker's, only those whose worker is this one, in its order.
// The "runs" list is read whole: one unreadable run fails it.
class WorkflowRunsService {
public:
    explicit WorkflowRunsService(APIClient& api) : m_api(&api) {}

    QCoro::Task<QList<WorkflowRun>> list(QString agentId, int limit, CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
