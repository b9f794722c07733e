#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"

#include <QCoroTask>
#include <QString>

class APIClient;

// The service's worker generation: a draft from a brief or a revision of one, answered at
// once ("mode": "ready") or as a job to poll, and the abort of a job. Replies that are not an
// object read as an empty one; ids go through the path-segment encoder.
class WorkerGenerationService {
public:
    explicit WorkerGenerationService(APIClient& api) : m_api(&api) {}

    // POST "api/v2/custom-agents/generate" {"description", "agent_type": "worker",
    // "forceReady": true, "generation_session_id"}.
    QCoro::Task<JSONObject> generate(QString description, QString sessionId, CancellationToken cancel = {}) const;
    // POST "api/v2/custom-agents/revise-draft" with the revision's body.
    QCoro::Task<JSONObject> revise(JSONObject body, CancellationToken cancel = {}) const;
    // GET "api/v2/custom-agents/jobs/<id>".
    QCoro::Task<JSONObject> job(QString jobId, CancellationToken cancel = {}) const;
    // POST "api/v2/custom-agents/jobs/<id>/abort" with {}; its answer and failure are ignored.
    QCoro::Task<void> abort(QString jobId) const;

private:
    APIClient* m_api;
};
