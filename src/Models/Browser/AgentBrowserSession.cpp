/*
 * Converts one employee's browser session between JSON and the record. Reading stops at the first
 * member that does not fit, so a caller never gets a half-filled session.
 */
#include "Models/Browser/AgentBrowserSession.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"an employee's browser session";
}

AgentBrowserSession AgentBrowserSession::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    AgentBrowserSession s;
    // The one member a session cannot do without; the others may be absent and stay empty
    // optionals.
    s.agentId = StrictJson::string(o, u"agent_id", record);
    s.agentName = StrictJson::optString(o, u"agent_name", record);
    s.liveViewUrl = StrictJson::optString(o, u"live_view_url", record);
    s.sessionKind = StrictJson::optString(o, u"session_kind", record);
    s.goalId = StrictJson::optString(o, u"goal_id", record);
    s.sessionId = StrictJson::optString(o, u"session_id", record);
    s.expiresAt = StrictJson::optString(o, u"expires_at", record);
    return s;
}

QJsonObject AgentBrowserSession::toJson() const
{
    // Written without a condition, because fromJson refuses a session that lacks it; the optional
    // members below go through JsonWrite::optional.
    QJsonObject o{{QStringLiteral("agent_id"), agentId}};
    JsonWrite::optional(o, QStringLiteral("agent_name"), agentName);
    JsonWrite::optional(o, QStringLiteral("live_view_url"), liveViewUrl);
    JsonWrite::optional(o, QStringLiteral("session_kind"), sessionKind);
    JsonWrite::optional(o, QStringLiteral("goal_id"), goalId);
    JsonWrite::optional(o, QStringLiteral("session_id"), sessionId);
    JsonWrite::optional(o, QStringLiteral("expires_at"), expiresAt);
    return o;
}
