#include "Models/GoalListResponse.h"

#include "Models/JsonDecode.h"

GoalListResponse GoalListResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal list");
    return {Json::requiredList(o, u"goals", [](const QJsonValue& v) { return GoalListItem::fromJson(v); })};
}
