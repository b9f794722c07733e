/*
 * Reads a note strictly: id and body must be present, the other fields may be missing.
 */
#include "Models/Memory/UserNote.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a note";
}

UserNote UserNote::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    UserNote n;
    n.id = StrictJson::string(o, u"id", record);
    n.title = StrictJson::optString(o, u"title", record);
    n.body = StrictJson::string(o, u"body", record);
    n.tags = StrictJson::optStringList(o, u"tags", record);
    // A missing pin stays distinct from false.
    n.pinned = StrictJson::optBool(o, u"pinned", record);
    // Both dates stay text, so an unreadable one does not fail the note here.
    n.updatedAt = StrictJson::optString(o, u"updated_at", record);
    n.createdAt = StrictJson::optString(o, u"created_at", record);
    return n;
}
