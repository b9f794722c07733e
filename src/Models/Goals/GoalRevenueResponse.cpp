/*
 * Reads the play and the steps independently, so a play that reads as none leaves the steps
 * untouched.
 */
#include "Models/Goals/GoalRevenueResponse.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/WholeList.h"

GoalRevenueResponse GoalRevenueResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the revenue panel");
    GoalRevenueResponse response;
    // The object check comes first, so a play of another type leaves `play` unset.
    if (const std::optional<QJsonObject> play = Json::optObject(o, u"play"))
        response.play = GoalRevenuePlay::fromJson(*play);
    response.transitions = Json::wholeListOrEmpty(o, u"transitions", &GoalRevenueTransition::fromJson).items;
    return response;
}
