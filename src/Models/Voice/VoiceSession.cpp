/*
 * Converts a voice session from and to JSON; an absent duration cap stays unset instead of
 * becoming 0, and `toJson` then writes no "max_duration_secs", so a round trip adds no limit.
 */
#include "Models/Voice/VoiceSession.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"

VoiceSession VoiceSession::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the voice session");
    VoiceSession session;
    session.callId = Json::string(o, u"call_id");
    session.token = Json::string(o, u"token");
    session.maxDurationSecs = StrictJson::optInteger(o, u"max_duration_secs");
    return session;
}

QJsonObject VoiceSession::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("call_id"), callId);
    o.insert(QStringLiteral("token"), token);
    if (maxDurationSecs)
        o.insert(QStringLiteral("max_duration_secs"), *maxDurationSecs);
    return o;
}
