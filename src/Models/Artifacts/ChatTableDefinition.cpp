/*
 * Converts a table definition to and from JSON one member at a time. Reading goes through the
 * strict reader, which ends in an exception at a member it refuses, so a caller never receives a
 * half-filled definition; writing hands each column to its own toJson().
 */
#include "Models/Artifacts/ChatTableDefinition.h"

#include "Models/Json/StrictJson.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
constexpr QStringView record = u"a table";
}

ChatTableDefinition ChatTableDefinition::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ChatTableDefinition t;
    t.id = StrictJson::string(o, u"id", record);
    t.name = StrictJson::string(o, u"name", record);
    t.description = StrictJson::optString(o, u"description", record);
    t.columns = StrictJson::list(o.value(u"columns"), u"columns", &ChatTableColumn::fromJson, record);
    return t;
}

QJsonValue ChatTableDefinition::toJson() const
{
    QJsonArray cols;
    for (const ChatTableColumn& column : columns)
        cols.append(column.toJson());
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("columns"), cols}};
    // Reading accepts a missing description, so leaving the key out still gives an equal value on
    // the way back.
    if (description)
        o.insert(QStringLiteral("description"), *description);
    return o;
}
