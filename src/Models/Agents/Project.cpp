/*
 * Decodes a project strictly from JSON and hashes it by its whole content. The nested settings and
 * market are read as records of their own. A decoding error leaves by exception, so a half-filled
 * project does not reach the caller.
 */
#include "Models/Agents/Project.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a project";
}

Project Project::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    Project p;
    p.id = StrictJson::string(o, u"id", record);
    p.slug = StrictJson::string(o, u"slug", record);
    p.label = StrictJson::string(o, u"label", record);
    p.brief = StrictJson::string(o, u"brief", record);
    p.status = StrictJson::string(o, u"status", record);
    p.settings = StrictJson::optRecord<ProjectSettings>(o, u"settings");
    p.market = StrictJson::optRecord<ProjectMarket>(o, u"market");
    p.membersCount = StrictJson::optInteger(o, u"members_count", record);
    p.websiteUrl = StrictJson::optString(o, u"website_url", record);
    p.metricsCurrency = StrictJson::optString(o, u"metrics_currency", record);
    return p;
}

// Covers the same fields as the defaulted equality, so two replies about one project with
// different labels count as different values. A field added to the struct joins the equality by
// itself but has to be added here by hand.
size_t qHash(const Project& p, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, p.id, p.slug, p.label, p.brief, p.status, optional(p.settings), optional(p.membersCount),
                      optional(p.websiteUrl), optional(p.metricsCurrency), optional(p.market));
}
