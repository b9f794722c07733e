#include "Models/Market/ProjectCompetitor.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a competitor";
}

ProjectCompetitor ProjectCompetitor::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectCompetitor c;
    c.id = StrictJson::string(o, u"id", record);
    c.name = StrictJson::string(o, u"name", record);
    c.websiteUrl = StrictJson::optString(o, u"website_url", record);
    c.sourceUrl = StrictJson::optString(o, u"source_url", record);
    c.positioning = StrictJson::optString(o, u"positioning", record);
    c.pricingNote = StrictJson::optString(o, u"pricing_note", record);
    c.watch = StrictJson::optBool(o, u"watch", record);
    c.lastCheckedAt = StrictJson::optString(o, u"last_checked_at", record);
    c.origin = StrictJson::optString(o, u"origin", record);
    return c;
}

size_t qHash(const ProjectCompetitor& c, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, c.id, c.name, optional(c.websiteUrl), optional(c.sourceUrl), optional(c.positioning),
                      optional(c.pricingNote), optional(c.watch), optional(c.lastCheckedAt), optional(c.origin));
}
