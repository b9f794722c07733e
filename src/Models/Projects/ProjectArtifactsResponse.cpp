#include "Models/Projects/ProjectArtifactsResponse.h"

#include "Models/Json/JsonDecode.h"

#include <QJsonArray>

ProjectArtifactsResponse ProjectArtifactsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project's artifacts");
    ProjectArtifactsResponse response;
    const QJsonValue items = o.value(u"artifacts");
    if (!items.isArray())
        return response;
    const QJsonArray list = items.toArray();
    response.artifacts.reserve(list.size());
    try {
        for (const QJsonValue& item : list)
            response.artifacts.append(ProjectArtifact::fromJson(item));
    } catch (const DecodeError&) {
        response.artifacts.clear();
    }
    return response;
}
