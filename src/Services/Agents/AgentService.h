#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Agents/Agent.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Models/Agents/BrainModel.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The client of the per-employee interface under "api/v2/custom-agents". It holds the
// client and nothing else (copies are interchangeable); every operation is one request
// and throws the client's APIError unchanged. Identifiers go into the path as one
// encoded segment.
class AgentService {
public:
    explicit AgentService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // Holders may send requests of their own through it (the start-up load does).
    APIClient& api() const { return *m_api; }

    // GET "api/v2/custom-agents?include_activity=1": the directory with each one's activity.
    QCoro::Task<AgentsListResponse> list(CancellationToken cancel = {}) const;

    // PATCH "api/v2/custom-agents/<id>" with the map as given ({} when empty); the reply
    // body is not read.
    QCoro::Task<void> patch(QString id, JSONObject body, CancellationToken cancel = {}) const;

    // POST "api/v2/custom-agents" with the model-chat body; the created Agent. Without a
    // model, "llm_provider" and "llm_model" are sent as empty texts.
    QCoro::Task<Agent> createModelChat(QString name, std::optional<BrainModel> brain,
                                       CancellationToken cancel = {}) const;

    // DELETE "api/v2/custom-agents/<id>" with an empty query; the reply body is not read.
    QCoro::Task<void> remove(QString id, CancellationToken cancel = {}) const;

    // POST "api/v2/custom-agents/<id>/run" with the body as given: starts a worker's
    // workflow; the reply body is not read.
    QCoro::Task<void> startRun(QString id, JSONObject body, CancellationToken cancel = {}) const;

    // GET "api/v2/custom-agents/<id>": the Agent.
    QCoro::Task<Agent> detail(QString id, CancellationToken cancel = {}) const;

    // GET "api/v2/custom-agents/<id>": the reply's top-level object with every key; an
    // empty map when the reply is JSON but not an object. Fails only when it is not JSON.
    QCoro::Task<JSONObject> rawDetail(QString id, CancellationToken cancel = {}) const;

    static QString agentPath(QStringView id);
    // The body createModelChat sends.
    static JSONObject modelChatBody(const QString& name, const std::optional<BrainModel>& brain);

private:
    APIClient* m_api;
};
