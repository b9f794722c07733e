/*
 * Maps a workspace note to and from its JSON form. Reading is strict and stops with an exception
 * at a member it refuses; writing leaves absent members out, so a note that was read comes back
 * equal when its own output is read again.
 */
#include "Models/Artifacts/UserNote.h"

#include "Models/Json/JsonWrite.h"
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
    n.pinned = StrictJson::optBool(o, u"pinned", record);
    // Both times stay the text that was sent. They are not parsed as dates, so an odd date format
    // does not fail the note and is written back unchanged.
    n.updatedAt = StrictJson::optString(o, u"updated_at", record);
    n.createdAt = StrictJson::optString(o, u"created_at", record);
    return n;
}

QJsonObject UserNote::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    JsonWrite::optional(o, QStringLiteral("title"), title);
    o.insert(QStringLiteral("body"), body);
    JsonWrite::optional(o, QStringLiteral("tags"), tags);
    JsonWrite::optional(o, QStringLiteral("pinned"), pinned);
    JsonWrite::optional(o, QStringLiteral("updated_at"), updatedAt);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    return o;
}
