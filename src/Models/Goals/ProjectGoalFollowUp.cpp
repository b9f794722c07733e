/*
 * Converts the follow-up goal's record from and to JSON, with the same three keys on both sides,
 * so what is written can be read back. An empty object is a valid record with all three members
 * absent.
 */
#include "Models/Goals/ProjectGoalFollowUp.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the follow-up goal";
}

ProjectGoalFollowUp ProjectGoalFollowUp::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectGoalFollowUp f;
    f.requestId = StrictJson::optString(o, u"request_id", record);
    f.goalId = StrictJson::optString(o, u"goal_id", record);
    f.status = StrictJson::optString(o, u"status", record);
    return f;
}

QJsonObject ProjectGoalFollowUp::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("request_id"), requestId);
    JsonWrite::optional(o, QStringLiteral("goal_id"), goalId);
    JsonWrite::optional(o, QStringLiteral("status"), status);
    return o;
}
