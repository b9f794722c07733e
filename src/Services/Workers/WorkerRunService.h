#pragma once

#include "Core/Foundation/Cancellation.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class APIClient;

// What the run controls of a worker ask of the service: which of its runs is still going (from
// GET "api/v2/workflow-runs" with "agent_id" and a "limit" of 50, read off the main thread) and
// the cancel of one run (POST "api/v2/workflow-runs/<id>/cancel" with an empty body). The run
// list is read strictly: a run without a text "id", or whose worker or status is there but not
// text, fails the whole reply.
class WorkerRunService {
public:
    explicit WorkerRunService(APIClient& api) : m_api(&api) {}

    // The worker's unfinished run as the run list names it (the first listed of this worker);
    // none when every listed run of it has ended. Throws the request's failure, an unreadable
    // list's too.
    QCoro::Task<std::optional<QString>> activeRun(QString agentId, CancellationToken cancel = {}) const;
    // Asks the service to cancel the run. Throws the request's failure.
    QCoro::Task<void> cancel(QString runId, CancellationToken cancel = {}) const;

    // Whether a run status means the run has ended ("success", "error", "cancelled",
    // "canceled", "completed", "done", "succeeded", "failed"; compared in lower case).
    static bool isFinishedStatus(const QString& status);

private:
    APIClient* m_api;
};
