#include "Models/Teams/TeamPatchResponse.h"

#include "Models/Json/StrictJson.h"

TeamPatchResponse TeamPatchResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the team change reply");
    TeamPatchResponse reply;
    reply.ok = Json::boolean(o, u"ok");
    reply.label = StrictJson::optString(o, u"label", u"the team change reply");
    reply.groupSlug = StrictJson::optString(o, u"group_slug", u"the team change reply");
    return reply;
}
