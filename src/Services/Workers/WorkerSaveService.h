#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QCoroTask>
#include <QString>

class APIClient;

// A worker's save on the service, the requests the builder's commit sends besides the
// patches: creating the worker, its dry-run check and its schedule. Replies that are not an
// object read as an empty one; ids go through the path-segment encoder. These are writes the
// owner started, so none takes a cancellation.
class WorkerSaveService {
public:
    explicit WorkerSaveService(APIClient& api) : m_api(&api) {}

    // POST "api/v2/custom-agents" with the worker's body; the reply.
    QCoro::Task<JSONObject> create(JSONObject body) const;
    // POST "api/v2/custom-agents/<id>/dry-run" with {}; the reply ("ok", "error").
    QCoro::Task<JSONObject> dryRun(QString workerId) const;
    // POST "api/v2/custom-agents/<id>/deploy" with {}; the reply is not read.
    QCoro::Task<void> deploy(QString workerId) const;

private:
    APIClient* m_api;
};
