/*
 * Builds an address and, where needed, a JSON body, and hands them to the API client for one
 * request. Operations that return a decoded model pass the client's task straight on, while those
 * that drop or reshape the reply await it themselves. Nothing is kept between calls, so they need
 * no particular order.
 */
#include "Services/Agents/AgentService.h"

#include "Net/Http/PathSegment.h"

QString AgentService::agentPath(QStringView id)
{
    // Only the id is encoded, so a suffix added afterwards, such as "/run", keeps its slash as a
    // separator.
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(id);
}

JSONObject AgentService::modelChatBody(const QString& name, const std::optional<BrainModel>& brain)
{
    JSONObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("agent_type"), QStringLiteral("employee"));
    body.insert(QStringLiteral("preset_kind"), QStringLiteral("model_chat"));
    body.insert(QStringLiteral("status"), QStringLiteral("active"));
    body.insert(QStringLiteral("trigger_type"), QStringLiteral("manual"));
    body.insert(QStringLiteral("tools"), JSONValue::Array{});
    body.insert(QStringLiteral("system_prompt"),
                QStringLiteral("You are a helpful AI assistant. Answer directly and helpfully."));
    body.insert(QStringLiteral("llm_provider"), brain ? brain->provider : QString());
    body.insert(QStringLiteral("llm_model"), brain ? brain->model : QString());
    return body;
}

QCoro::Task<void> AgentService::patch(QString id, JSONObject body, CancellationToken cancel) const
{
    // The await lets a failed request throw to the caller; the reply of a successful one is
    // dropped here.
    co_await m_api->patchJSONRaw(agentPath(id), std::move(body), cancel);
}

QCoro::Task<Agent> AgentService::createModelChat(QString name, std::optional<BrainModel> brain,
                                                 CancellationToken cancel) const
{
    return m_api->postJSON<Agent>(QStringLiteral("api/v2/custom-agents"), modelChatBody(name, brain), std::nullopt,
                                  std::move(cancel));
}

QCoro::Task<void> AgentService::remove(QString id, CancellationToken cancel) const
{
    co_await m_api->deleteRaw(agentPath(id), {}, cancel);
}

QCoro::Task<AgentsListResponse> AgentService::list(CancellationToken cancel) const
{
    return m_api->get<AgentsListResponse>(QStringLiteral("api/v2/custom-agents"),
                                          {{QStringLiteral("include_activity"), QStringLiteral("1")}}, std::move(cancel));
}

QCoro::Task<void> AgentService::startRun(QString id, JSONObject body, CancellationToken cancel) const
{
    auto request = m_api->postJSONRaw(agentPath(id) + QStringLiteral("/run"), body, std::move(cancel));
    co_await request;
}

QCoro::Task<Agent> AgentService::detail(QString id, CancellationToken cancel) const
{
    return m_api->get<Agent>(agentPath(id), {}, std::move(cancel));
}

QCoro::Task<JSONObject> AgentService::rawDetail(QString id, CancellationToken cancel) const
{
    // Reads the same address as detail(), but as plain JSON, so keys that the Agent model does not
    // know are kept.
    const JSONValue value = co_await m_api->get<JSONValue>(agentPath(id), {}, cancel);
    // The object is copied out while value still lives. A reply of [1, 2] holds no object and
    // gives an empty map, whereas a failed request has already thrown at the await.
    if (const auto* object = value.objectValue())
        co_return *object;
    co_return JSONObject{};
}
