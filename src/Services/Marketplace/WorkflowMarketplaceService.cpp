/*
 * Reads pages of shared workflows, installs one and switches a worker's offer on or off, each with
 * one request through the client. The page is decoded by the client itself, while the install
 * takes raw bytes and looks for a single identifier in them, so an unexpected reply to an install
 * that went through yields none instead of an error.
 */
#include "Services/Marketplace/WorkflowMarketplaceService.h"

#include "Core/Foundation/APIError.h"
#include "Models/Json/JsonDecode.h"
#include "Net/Http/PathSegment.h"

#include <QJsonDocument>

QCoro::Task<WorkflowMarketplacePage> WorkflowMarketplaceService::list(std::optional<QString> cursor,
                                                                      CancellationToken cancel) const
{
    QueryItems query;
    // The test is for presence, not content: a cursor that is given but empty is still sent.
    if (cursor)
        query.append({QStringLiteral("cursor"), *cursor});
    auto request = m_api->get<WorkflowMarketplacePage>(QStringLiteral("api/v2/workflow-marketplace"), query, cancel);
    const WorkflowMarketplacePage page = co_await request;
    co_return page;
}

QCoro::Task<std::optional<QString>> WorkflowMarketplaceService::install(QString id, CancellationToken cancel) const
{
    const QString path = QStringLiteral("api/v2/workflow-marketplace/") + pathSegment(id) + QStringLiteral("/install");
    auto request = m_api->postJSONRaw(path, JSONObject(), cancel);
    QByteArray body = co_await request;
    co_return co_await APIClient::readInBackground(
        std::move(body),
        [](const QByteArray& bytes) -> std::optional<QString> {
            // Each step falls back to an empty object when its part is absent or of another type,
            // so the checks come down to the one below. {"agent": {"id": 7}} gives none, while an
            // "id" of "" is text and comes back as an empty string.
            const QJsonObject agent = QJsonDocument::fromJson(bytes).object().value(u"agent").toObject();
            const QJsonValue agentId = agent.value(u"id");
            if (!agentId.isString())
                return std::nullopt;
            return agentId.toString();
        },
        cancel);
}

QCoro::Task<void> WorkflowMarketplaceService::setAvailable(bool available, QString workerId, CancellationToken cancel) const
{
    const QString path = QStringLiteral("api/v2/custom-agents/") + pathSegment(workerId)
        + QStringLiteral("/workflow-marketplace");
    auto request = m_api->patchJSONRaw(path, JSONObject{{QStringLiteral("available"), available}}, std::move(cancel));
    // Awaited although its bytes are dropped, so that a failed request still throws to the caller.
    co_await request;
}
