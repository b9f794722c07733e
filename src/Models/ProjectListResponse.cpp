#include "Models/ProjectListResponse.h"

#include "Models/JsonDecode.h"

ProjectListResponse ProjectListResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project list");
    return {Json::requiredList(o, u"projects", [](const QJsonValue& v) { return Project::fromJson(v); })};
}
