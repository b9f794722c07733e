#include "Models/Creation/AgentTrigger.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a trigger";
}

AgentTrigger AgentTrigger::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    AgentTrigger t;
    t.type = StrictJson::optString(o, u"type", record);
    t.intervalMinutes = StrictJson::optInteger(o, u"intervalMinutes", record);
    return t;
}

QJsonObject AgentTrigger::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("type"), type);
    JsonWrite::optional(o, QStringLiteral("intervalMinutes"), intervalMinutes);
    return o;
}
