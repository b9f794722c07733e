#include "Models/ProjectUpdateResponse.h"

#include "Models/JsonDecode.h"

ProjectUpdateResponse ProjectUpdateResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project reply");
    ProjectUpdateResponse r;
    const QJsonValue ok = o.value(u"ok");
    if (!ok.isUndefined() && !ok.isNull()) {
        if (!ok.isBool())
            throw DecodeError(QStringLiteral("Expected a boolean for key \"ok\"."));
        r.ok = ok.toBool();
    }
    if (!o.contains(u"project"))
        throw DecodeError(QStringLiteral("No value for key \"project\"."));
    r.project = Project::fromJson(o.value(u"project"));
    return r;
}
