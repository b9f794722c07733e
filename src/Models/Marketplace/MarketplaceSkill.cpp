/*
 * Reads a skill's optional name and description from JSON and writes them back under the same
 * keys. A skill without a name is accepted here; MarketplaceWorker passes over it when it picks
 * tools to show.
 */
#include "Models/Marketplace/MarketplaceSkill.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

MarketplaceSkill MarketplaceSkill::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a marketplace skill");
    MarketplaceSkill skill;
    skill.name = StrictJson::optString(o, u"name", u"a marketplace skill");
    skill.description = StrictJson::optString(o, u"description", u"a marketplace skill");
    return skill;
}

QJsonObject MarketplaceSkill::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("description"), description);
    return o;
}
