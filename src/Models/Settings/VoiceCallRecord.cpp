/*
 * Reads a call strictly from JSON and words its length for display, falling back to the status
 * when there is no usable duration.
 */
#include "Models/Settings/VoiceCallRecord.h"

#include "Models/Json/StrictJson.h"

#include <QJsonObject>

namespace {
constexpr QStringView record = u"a call";
}

QString VoiceCallRecord::durationLabel() const
{
    // A duration that is absent, 0 or negative falls through to the status, so a call just begun
    // with 0 seconds can still read "in progress".
    if (durationSecs && *durationSecs >= 1) {
        const qint64 seconds = *durationSecs;
        if (seconds < 60)
            return QString::number(seconds) + QLatin1Char('s');
        // 60 gives "1m 0s" and 125 gives "2m 5s"; the seconds are not padded.
        return QString::number(seconds / 60) + QStringLiteral("m ") + QString::number(seconds % 60) + QLatin1Char('s');
    }
    if (status == QLatin1String("active"))
        return QStringLiteral("in progress");
    return QStringLiteral("\u2014");
}

VoiceCallRecord VoiceCallRecord::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    VoiceCallRecord c;
    c.id = StrictJson::string(o, u"id", record);
    c.status = StrictJson::optString(o, u"status", record);
    c.startedAt = StrictJson::optString(o, u"started_at", record);
    c.endedAt = StrictJson::optString(o, u"ended_at", record);
    c.durationSecs = StrictJson::optInteger(o, u"duration_secs", record);
    c.title = StrictJson::optString(o, u"title", record);
    c.snippet = StrictJson::optString(o, u"snippet", record);
    return c;
}
