/*
 * Decodes the materials reply from parsed JSON or from raw bytes, both entry points sharing
 * readFiles so that the result has one shape.
 */
#include "Models/Projects/ProjectFilesResponse.h"

#include "Models/Json/StrictJson.h"

namespace {

ProjectFilesResponse readFiles(const Json::ReplyObject& reply)
{
    // The materials' own reader names a material in its errors, as ProjectFile::listFromJson.
    if (!reply.list(u"files"))
        return {ProjectFile::listFromJson(reply.members().value(u"files"), u"files")};
    // Reached when the reply holds "files" as a list of its own, outside `members()`.
    return {StrictJson::list(reply, u"files", &ProjectFile::fromJson)};
}

} // namespace

ProjectFilesResponse ProjectFilesResponse::fromJson(const QJsonValue& value)
{
    return readFiles(Json::ReplyObject(Json::object(value, u"the materials reply")));
}

ProjectFilesResponse ProjectFilesResponse::fromBody(const QByteArray& body)
{
    return Json::readObject(body, {u"files"}, &readFiles, &fromJson);
}
