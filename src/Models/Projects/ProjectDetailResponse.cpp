/*
 * Decodes the detail reply by handing each member to its own reader; a throw from either leaves no
 * partial result.
 */
#include "Models/Projects/ProjectDetailResponse.h"

#include "Models/Json/StrictJson.h"

ProjectDetailResponse ProjectDetailResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project detail");
    ProjectDetailResponse r;
    r.project = Project::fromJson(o.value(u"project"));
    r.members = ProjectMember::listFromJson(o.value(u"members"), u"members");
    return r;
}
