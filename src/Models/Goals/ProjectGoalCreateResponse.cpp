/*
 * Decodes the goal creation reply, handing its one required member to the strict goal reader.
 */
#include "Models/Goals/ProjectGoalCreateResponse.h"

#include "Models/Json/StrictJson.h"

ProjectGoalCreateResponse ProjectGoalCreateResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal creation reply");
    const QJsonValue goal = o.value(u"goal");
    // A missing key reads as undefined and is refused too.
    if (!goal.isObject())
        throw StrictJson::mistyped(u"goal", "an object", u"the goal creation reply");
    return {ProjectGoal::fromJson(goal)};
}
