#include "Models/ProjectListResponse.h"

#include "Models/JsonDecode.h"
#include "Models/StrictJson.h"

ProjectListResponse ProjectListResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project list");
    // Read whole: one project that cannot be read fails the reply, none is left out.
    return {StrictJson::list(o.value(u"projects"), u"projects", &Project::fromJson)};
}
