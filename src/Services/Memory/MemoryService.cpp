#include "Services/Memory/MemoryService.h"

#include "Net/Http/PathSegment.h"

QCoro::Task<void> MemoryService::undoMemoryWrite(QString agentId, qint64 messageId, CancellationToken cancel)
{
    auto posting = post(std::move(agentId), QStringLiteral("undo"), messageId, std::nullopt, cancel);
    co_await posting;
}

QCoro::Task<void> MemoryService::decideMemoryPromotion(QString agentId, qint64 messageId, QString choice,
                                                       CancellationToken cancel)
{
    auto posting = post(std::move(agentId), QStringLiteral("promote"), messageId, std::move(choice), cancel);
    co_await posting;
}

QCoro::Task<void> MemoryService::resolveMemoryConflict(QString agentId, qint64 messageId, QString choice,
                                                       CancellationToken cancel)
{
    auto posting = post(std::move(agentId), QStringLiteral("resolve"), messageId, std::move(choice), cancel);
    co_await posting;
}

QString MemoryService::memoryPath(QStringView agentId, QStringView action)
{
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(agentId) + QStringLiteral("/memory/")
        + action.toString();
}

JSONObject MemoryService::decisionBody(qint64 messageId, const std::optional<QString>& choice)
{
    JSONObject body;
    body.insert(QStringLiteral("message_id"), JSONValue(messageId)); // every digit, never a double
    if (choice)
        body.insert(QStringLiteral("choice"), *choice);
    body.insert(QStringLiteral("workspace_scope"), QStringLiteral("agent"));
    return body;
}

QCoro::Task<void> MemoryService::post(QString agentId, QString action, qint64 messageId,
                                      std::optional<QString> choice, CancellationToken cancel)
{
    auto posting = m_api->postJSONRaw(memoryPath(agentId, action), decisionBody(messageId, choice), cancel);
    co_await posting;
}
