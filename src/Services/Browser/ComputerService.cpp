#include "Services/Browser/ComputerService.h"

#include "Models/Browser/BrowseHistoryResponse.h"
#include "Models/Browser/ComputerStateResponse.h"

QueryItems ComputerService::scope(const QString& agentId)
{
    return {{QStringLiteral("agent_id"), agentId}, {QStringLiteral("workspace_scope"), QStringLiteral("agent")}};
}

QCoro::Task<ComputerState> ComputerService::state(QString agentId, CancellationToken cancel)
{
    auto reading = m_api->get<ComputerStateResponse>(path, scope(agentId), cancel);
    ComputerStateResponse reply = co_await reading;
    co_return std::move(reply.computer);
}

QCoro::Task<QList<BrowseHistoryItem>> ComputerService::history(QString agentId, CancellationToken cancel)
{
    auto reading = m_api->get<BrowseHistoryResponse>(historyPath, scope(agentId), cancel);
    BrowseHistoryResponse reply = co_await reading;
    co_return std::move(reply.history);
}

QCoro::Task<void> ComputerService::setProvider(QString provider, QString agentId, CancellationToken cancel)
{
    JSONObject body;
    body.insert(QStringLiteral("action"), QStringLiteral("set-provider"));
    body.insert(QStringLiteral("provider"), provider);
    body.insert(QStringLiteral("agent_id"), agentId);
    body.insert(QStringLiteral("workspace_scope"), QStringLiteral("agent"));
    auto sending = m_api->postJSONRaw(path, std::move(body), cancel);
    co_await sending;
}

QCoro::Task<ComputerOpenResponse> ComputerService::openSession(QString agentId, QUrl startURL, CancellationToken cancel)
{
    JSONObject body;
    body.insert(QStringLiteral("action"), QStringLiteral("open"));
    body.insert(QStringLiteral("agent_id"), agentId);
    body.insert(QStringLiteral("workspace_scope"), QStringLiteral("agent"));
    body.insert(QStringLiteral("start_url"), startURL.toString(QUrl::FullyEncoded));
    auto sending = m_api->postJSON<ComputerOpenResponse>(path, std::move(body), std::nullopt, cancel);
    co_return co_await sending;
}
