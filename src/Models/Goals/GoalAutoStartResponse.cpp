#include "Models/Goals/GoalAutoStartResponse.h"

#include "Models/Json/StrictJson.h"

GoalAutoStartResponse GoalAutoStartResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal set-up reply");
    GoalAutoStartResponse r;
    r.status = StrictJson::optString(o, u"status");
    r.requestId = StrictJson::optString(o, u"request_id");
    r.question = StrictJson::optString(o, u"question");
    r.options = StrictJson::optStringList(o, u"options");
    r.step = StrictJson::optInteger(o, u"step");
    r.totalSteps = StrictJson::optInteger(o, u"total_steps");
    if (const auto goal = StrictJson::optObject(o, u"goal")) {
        Goal g;
        g.id = StrictJson::optString(*goal, u"id", u"goal");
        g.objective = StrictJson::optString(*goal, u"objective", u"goal");
        r.goal = g;
    }
    r.error = StrictJson::optString(o, u"error");
    r.message = StrictJson::optString(o, u"message");
    return r;
}
