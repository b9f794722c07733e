#include "Models/Agents/AgentsListResponse.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"

namespace {

std::optional<QMap<QString, qint64>> countMap(const QJsonObject& o, QStringView key)
{
    const auto obj = StrictJson::optObject(o, key);
    if (!obj)
        return std::nullopt;
    QMap<QString, qint64> out;
    for (auto it = obj->constBegin(); it != obj->constEnd(); ++it) {
        const auto n = Json::toInteger(it.value());
        if (!n)
            throw DecodeError(QStringLiteral("Expected a whole number for \"%1\" in \"%2\".").arg(it.key()).arg(key));
        out.insert(it.key(), *n);
    }
    return out;
}

} // namespace

AgentsListResponse AgentsListResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"agent list");
    AgentsListResponse r;
    // Read whole: one agent that cannot be read fails the reply, none is left out. The
    // agents share one profile record each of what they hold alike.
    Agent::ProfileSharing sharing;
    r.agents = StrictJson::list(o.value(u"agents"), u"agents",
                                [&sharing](const QJsonValue& agent) { return Agent::fromJson(agent, &sharing); });
    r.unread = countMap(o, u"unread");
    r.orchestratorUnread = countMap(o, u"orchestratorUnread");
    if (const auto activity = StrictJson::optObject(o, u"activity")) {
        QMap<QString, AgentActivity> out;
        for (auto it = activity->constBegin(); it != activity->constEnd(); ++it)
            out.insert(it.key(), AgentActivity::fromJson(it.value()));
        r.activity = out;
    }
    return r;
}
