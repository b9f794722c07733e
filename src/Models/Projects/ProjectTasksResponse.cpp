#include "Models/Projects/ProjectTasksResponse.h"

#include "Models/Json/JsonDecode.h"

ProjectTasksResponse ProjectTasksResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the task board");
    return {ProjectTask::listFromJson(o.value(u"tasks"), u"tasks")};
}
