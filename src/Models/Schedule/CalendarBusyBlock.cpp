#include "Models/Schedule/CalendarBusyBlock.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

CalendarBusyBlock CalendarBusyBlock::fromJson(const QJsonValue& value)
{
    constexpr QStringView of = u"a busy block";
    const QJsonObject o = Json::object(value, of);
    CalendarBusyBlock b;
    b.id = StrictJson::string(o, u"id", of);
    b.agentID = StrictJson::optString(o, u"agent_id", of);
    b.title = StrictJson::optString(o, u"title", of);
    b.startsAt = StrictJson::optString(o, u"starts_at", of);
    b.endsAt = StrictJson::optString(o, u"ends_at", of);
    b.status = StrictJson::optString(o, u"status", of);
    return b;
}

QJsonObject CalendarBusyBlock::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}};
    JsonWrite::optional(o, QStringLiteral("agent_id"), agentID);
    JsonWrite::optional(o, QStringLiteral("title"), title);
    JsonWrite::optional(o, QStringLiteral("starts_at"), startsAt);
    JsonWrite::optional(o, QStringLiteral("ends_at"), endsAt);
    JsonWrite::optional(o, QStringLiteral("status"), status);
    return o;
}
