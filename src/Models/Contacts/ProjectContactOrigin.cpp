/*
 * Reads and writes a contact's origin, putting defaults in place of unreadable members. An empty
 * object reads as kind "project" with an empty label and no id, and is written back with both
 * texts present.
 */
#include "Models/Contacts/ProjectContactOrigin.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

ProjectContactOrigin ProjectContactOrigin::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"contact origin");
    ProjectContactOrigin origin;
    origin.kind = Json::stringOr(o, u"kind", QStringLiteral("project"));
    origin.id = Json::optString(o, u"id");
    origin.label = Json::stringOr(o, u"label");
    return origin;
}

QJsonObject ProjectContactOrigin::toJson() const
{
    QJsonObject o{{QStringLiteral("kind"), kind}};
    JsonWrite::optional(o, QStringLiteral("id"), id);
    o.insert(QStringLiteral("label"), label);
    return o;
}
