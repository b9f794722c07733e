/*
 * Reads and writes one profile of a contact, filling gaps with defaults. The defaults are written
 * out again: {"handle":"ann"} comes back with "platform" set to "other", so a round trip can add
 * keys.
 */
#include "Models/Contacts/CrmContactHandle.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

CrmContactHandle CrmContactHandle::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"contact handle");
    CrmContactHandle h;
    h.platform = Json::stringOr(o, u"platform", QStringLiteral("other"));
    h.handle = Json::stringOr(o, u"handle");
    h.profileURL = Json::optString(o, u"profile_url");
    return h;
}

QJsonObject CrmContactHandle::toJson() const
{
    QJsonObject o{{QStringLiteral("platform"), platform}, {QStringLiteral("handle"), handle}};
    JsonWrite::optional(o, QStringLiteral("profile_url"), profileURL);
    return o;
}
