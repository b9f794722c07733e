/*
 * Reads the reply as an object and hands its "members" value to ProjectMember's list decoder.
 */
#include "Models/Agents/ProjectMembersResponse.h"

#include "Models/Json/JsonDecode.h"

ProjectMembersResponse ProjectMembersResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the members reply");
    return {ProjectMember::listFromJson(o.value(u"members"), u"members")};
}
