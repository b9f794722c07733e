#include "Services/Channels/ChannelService.h"

#include "Models/Channels/ChannelsResponse.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"

QString ChannelService::channelsPath(const QString& agentId)
{
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(agentId) + QStringLiteral("/channels");
}

QCoro::Task<QList<AgentChannel>> ChannelService::channels(QString agentId, CancellationToken cancel) const
{
    auto request = m_api->get<ChannelsResponse>(channelsPath(agentId), {}, std::move(cancel));
    co_return (co_await request).channels;
}

QCoro::Task<void> ChannelService::removeChannel(QString agentId, QString channelId, CancellationToken cancel) const
{
    auto request = m_api->deleteRaw(channelsPath(agentId) + QLatin1Char('/') + pathSegment(channelId), {},
                                    std::move(cancel));
    co_await request;
}

QCoro::Task<void> ChannelService::provisionEmail(QString agentId, std::optional<QString> localPart,
                                                 CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("custom_agent_id"), agentId}};
    if (localPart && !localPart->isEmpty())
        body.insert(QStringLiteral("local_part"), *localPart);
    auto request = m_api->postJSONRaw(emailPath, std::move(body), std::move(cancel));
    co_await request;
}

JSONObject ChannelService::phoneBody(const ChannelProvider& provider, const QString& agentId,
                                     const QHash<QString, QString>& fields)
{
    JSONObject body{{QStringLiteral("custom_agent_id"), agentId}};
    for (const ChannelField& field : provider.fields) {
        const QString value = fields.value(field.key).trimmed();
        if (!value.isEmpty())
            body.insert(field.key, value);
    }
    return body;
}

QCoro::Task<void> ChannelService::connectPhone(ChannelProvider provider, QString agentId,
                                               QHash<QString, QString> fields, CancellationToken cancel) const
{
    auto request = m_api->postJSONRaw(provider.endpoint, phoneBody(provider, agentId, fields), std::move(cancel));
    co_await request;
}
