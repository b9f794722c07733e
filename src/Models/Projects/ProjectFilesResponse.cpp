#include "Models/Projects/ProjectFilesResponse.h"

#include "Models/Json/JsonDecode.h"

ProjectFilesResponse ProjectFilesResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the materials reply");
    return {ProjectFile::listFromJson(o.value(u"files"), u"files")};
}
