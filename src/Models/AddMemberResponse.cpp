#include "Models/AddMemberResponse.h"

#include "Models/JsonDecode.h"

namespace {

std::optional<QString> strictText(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw DecodeError(QStringLiteral("member.%1 is not a text").arg(key));
    return v.toString();
}

} // namespace

AddMemberResponse AddMemberResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the add-member reply");
    AddMemberResponse reply;
    reply.ok = Json::boolean(o, u"ok");
    const QJsonObject m = Json::object(o.value(u"member"), u"member");
    reply.member.id = strictText(m, u"id");
    reply.member.handle = strictText(m, u"handle");
    reply.member.name = strictText(m, u"name");
    reply.member.role = strictText(m, u"role");
    reply.member.status = strictText(m, u"status");
    reply.member.avatarUrl = strictText(m, u"avatar_url");
    return reply;
}
