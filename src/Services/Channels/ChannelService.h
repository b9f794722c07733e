#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Channels/AgentChannel.h"
#include "Models/Channels/ChannelProvider.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class APIClient;

// An employee's channels on the service: the list, the removal of one, the creation of its
// managed mailbox and the connection of a phone line over one of the telephony providers.
// Identifiers go into paths as single segments. Every failure reaches the caller as the
// client's APIError; nothing is retried or cached, and no body is ever logged here (the phone
// forms carry credentials).
class ChannelService {
public:
    explicit ChannelService(APIClient& api) : m_api(&api) {}

    static inline const QString emailPath = QStringLiteral("api/v2/user/email-channels");

    // GET "api/v2/custom-agents/<id>/channels": the reply's channels, read whole.
    QCoro::Task<QList<AgentChannel>> channels(QString agentId, CancellationToken cancel = {}) const;
    // DELETE "api/v2/custom-agents/<id>/channels/<channel id>", no body, no query.
    QCoro::Task<void> removeChannel(QString agentId, QString channelId, CancellationToken cancel = {}) const;
    // POST "api/v2/user/email-channels" with "custom_agent_id" and, when given and not empty,
    // "local_part" as it is (the caller trims it).
    QCoro::Task<void> provisionEmail(QString agentId, std::optional<QString> localPart,
                                     CancellationToken cancel = {}) const;
    // POST to the provider's endpoint: see phoneBody.
    QCoro::Task<void> connectPhone(ChannelProvider provider, QString agentId, QHash<QString, QString> fields,
                                   CancellationToken cancel = {}) const;

    // "custom_agent_id", then each of the provider's fields whose typed text, trimmed of white
    // space and line breaks, is not empty, as a string; keys of other providers' forms are left
    // out.
    static JSONObject phoneBody(const ChannelProvider& provider, const QString& agentId,
                                const QHash<QString, QString>& fields);
    static QString channelsPath(const QString& agentId);

private:
    APIClient* m_api;
};
