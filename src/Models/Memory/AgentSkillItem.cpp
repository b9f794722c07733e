#include "Models/Memory/AgentSkillItem.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a skill";
}

AgentSkillItem AgentSkillItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    AgentSkillItem s;
    s.skillId = StrictJson::optString(o, u"id", record);
    s.name = StrictJson::optString(o, u"name", record);
    s.description = StrictJson::optString(o, u"description", record);
    s.content = StrictJson::optString(o, u"content", record);
    return s;
}

QJsonObject AgentSkillItem::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("id"), skillId);
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("description"), description);
    JsonWrite::optional(o, QStringLiteral("content"), content);
    return o;
}

QString AgentSkillItem::identity() const
{
    if (skillId)
        return *skillId;
    if (name)
        return *name;
    return QStringLiteral("skill");
}
