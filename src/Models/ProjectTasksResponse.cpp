#include "Models/ProjectTasksResponse.h"

#include "Models/JsonDecode.h"

ProjectTasksResponse ProjectTasksResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the task board");
    return {ProjectTask::listFromJson(o.value(u"tasks"), u"tasks")};
}
