/*
 * Unwraps the list reply and hands each element of "projects" to Project::fromJson.
 */
#include "Models/Agents/ProjectListResponse.h"

#include "Models/Json/StrictJson.h"

ProjectListResponse ProjectListResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project list");
    return {StrictJson::list(o.value(u"projects"), u"projects", &Project::fromJson)};
}
