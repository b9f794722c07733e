/*
 * Decodes the reply to a project update, where "ok" may be absent but "project" may not.
 */
#include "Models/Agents/ProjectUpdateResponse.h"

#include "Models/Json/StrictJson.h"

ProjectUpdateResponse ProjectUpdateResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project reply");
    ProjectUpdateResponse r;
    r.ok = StrictJson::optBool(o, u"ok");
    // Checked first so that a missing project is reported by its key instead of reaching
    // Project::fromJson as an undefined value.
    if (!o.contains(u"project"))
        throw DecodeError(QStringLiteral("No value for key \"project\"."));
    r.project = Project::fromJson(o.value(u"project"));
    return r;
}
