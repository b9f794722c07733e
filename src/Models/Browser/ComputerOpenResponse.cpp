/*
 * Converts the reply to opening a browser session between JSON and the record. It reports what the
 * service said and draws no conclusion from "ok" or from a missing session.
 */
#include "Models/Browser/ComputerOpenResponse.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"an opened browser session";
}

ComputerOpenResponse ComputerOpenResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ComputerOpenResponse r;
    // Required, so the false a new record starts with is never mistaken for an answer.
    r.ok = StrictJson::boolean(o, u"ok", record);
    r.liveViewUrl = StrictJson::optString(o, u"live_view_url", record);
    r.sessionId = StrictJson::optString(o, u"session_id", record);
    r.targetId = StrictJson::optString(o, u"target_id", record);
    r.expiresAt = StrictJson::optString(o, u"expires_at", record);
    // Optional rather than plain, which keeps "not said" apart from false.
    r.reused = StrictJson::optBool(o, u"reused", record);
    return r;
}

QJsonObject ComputerOpenResponse::toJson() const
{
    QJsonObject o{{QStringLiteral("ok"), ok}};
    JsonWrite::optional(o, QStringLiteral("live_view_url"), liveViewUrl);
    JsonWrite::optional(o, QStringLiteral("session_id"), sessionId);
    JsonWrite::optional(o, QStringLiteral("target_id"), targetId);
    JsonWrite::optional(o, QStringLiteral("expires_at"), expiresAt);
    JsonWrite::optional(o, QStringLiteral("reused"), reused);
    return o;
}
