/*
 * Converts the voice capability from and to JSON; the reason may be absent, and `toJson` then
 * leaves its key out instead of writing an empty one.
 */
#include "Models/Voice/VoiceCapability.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"

VoiceCapability VoiceCapability::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the voice capability");
    VoiceCapability capability;
    capability.available = Json::boolean(o, u"available");
    capability.reason = StrictJson::optString(o, u"reason");
    return capability;
}

QJsonObject VoiceCapability::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("available"), available);
    if (reason)
        o.insert(QStringLiteral("reason"), *reason);
    return o;
}
