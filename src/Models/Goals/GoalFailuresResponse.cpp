/*
 * The list and its unreadable flag come from one read, so the flag always describes the list
 * beside it.
 */
#include "Models/Goals/GoalFailuresResponse.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/WholeList.h"

GoalFailuresResponse GoalFailuresResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the failure resolutions");
    auto read = Json::wholeListOrEmpty(o, u"resolutions", &GoalFailureResolution::fromJson);
    return {std::move(read.items), read.dropped};
}
