#include "Models/Creation/GeneratedSkill.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a skill";
}

bool GeneratedSkill::isComplete() const
{
    return name && !name->isEmpty() && description && !description->isEmpty() && content && !content->isEmpty();
}

GeneratedSkill GeneratedSkill::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    GeneratedSkill skill;
    skill.name = StrictJson::optString(o, u"name", record);
    skill.description = StrictJson::optString(o, u"description", record);
    skill.content = StrictJson::optString(o, u"content", record);
    return skill;
}

QJsonObject GeneratedSkill::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("description"), description);
    JsonWrite::optional(o, QStringLiteral("content"), content);
    return o;
}
