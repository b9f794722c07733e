#include "Models/Teams/AddMemberResponse.h"

#include "Models/Json/StrictJson.h"

AddMemberResponse AddMemberResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the add-member reply");
    AddMemberResponse reply;
    reply.ok = Json::boolean(o, u"ok");
    const QJsonObject m = Json::object(o.value(u"member"), u"member");
    reply.member.id = StrictJson::optString(m, u"id", u"member");
    reply.member.handle = StrictJson::optString(m, u"handle", u"member");
    reply.member.name = StrictJson::optString(m, u"name", u"member");
    reply.member.role = StrictJson::optString(m, u"role", u"member");
    reply.member.status = StrictJson::optString(m, u"status", u"member");
    reply.member.avatarUrl = StrictJson::optString(m, u"avatar_url", u"member");
    return reply;
}
