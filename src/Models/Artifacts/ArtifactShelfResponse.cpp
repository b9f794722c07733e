/*
 * Decodes a file shelf reply, trading an unreadable file list for an empty one.
 */
#include "Models/Artifacts/ArtifactShelfResponse.h"

#include "Models/Json/JsonDecode.h"

#include <QJsonArray>

ArtifactShelfResponse ArtifactShelfResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the file shelf reply");
    ArtifactShelfResponse response;
    const QJsonValue files = o.value(u"files");
    if (!files.isArray())
        return response;
    try {
        for (const QJsonValue& element : files.toArray())
            response.files.append(AgentFileItem::fromJson(element));
    } catch (const DecodeError&) {
        // Drops the elements read before the failing one too, so a bad third file also removes the
        // first two and the list is never partial.
        response.files.clear();
    }
    return response;
}
