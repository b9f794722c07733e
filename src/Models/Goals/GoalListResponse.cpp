#include "Models/Goals/GoalListResponse.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

GoalListResponse GoalListResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal list");
    // A goal that cannot be read is left out; the others stay, in order.
    return {Json::requiredListSkippingFailures(o, u"goals", &GoalListItem::fromJson)};
}

QJsonObject GoalListResponse::toJson() const
{
    return {{QStringLiteral("goals"), JsonWrite::value(goals)}};
}
