/*
 * Converts a goal action's reply from and to JSON; an envelope without a goal writes an empty
 * object, which reads back as the same envelope.
 */
#include "Models/Goals/ProjectGoalEnvelope.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

ProjectGoalEnvelope ProjectGoalEnvelope::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal action's reply");
    return {StrictJson::optRecord<ProjectGoal>(o, u"goal")};
}

QJsonObject ProjectGoalEnvelope::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("goal"), goal);
    return o;
}
