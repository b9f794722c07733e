/*
 * Decodes the reply from a JSON object, handing the participants to ProjectMember and each entry
 * of "moved_from" to MovedFrom::fromJson.
 */
#include "Models/Projects/ProjectMembersMutationResponse.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the members reply";
}

ProjectMembersMutationResponse::MovedFrom ProjectMembersMutationResponse::MovedFrom::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a project left by the move");
    // Both texts go through the plain reader, unlike the reply's own optional fields, because a
    // project that was left has to be named in full.
    return {StrictJson::string(o, u"slug", record), StrictJson::string(o, u"label", record)};
}

ProjectMembersMutationResponse ProjectMembersMutationResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectMembersMutationResponse r;
    r.ok = StrictJson::optBool(o, u"ok", record);
    r.members = ProjectMember::listFromJson(o.value(u"members"), u"members");
    r.warnings = StrictJson::optStringList(o, u"warnings", record);
    r.movedFrom = StrictJson::optList(o, u"moved_from", &MovedFrom::fromJson, record);
    return r;
}
