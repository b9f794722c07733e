#include "Models/AgentFileItem.h"

#include "Models/JsonDecode.h"

AgentFileItem AgentFileItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a shelf file");
    AgentFileItem item;
    item.url = Json::string(o, u"url");
    item.name = Json::optString(o, u"name");
    item.kind = Json::optString(o, u"kind");
    item.createdAt = Json::optString(o, u"created_at");
    item.goalId = Json::optString(o, u"goal_id");
    item.byAgent = Json::optBool(o, u"by_agent");
    return item;
}
