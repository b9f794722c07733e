/*
 * Reads and writes a table column as a JSON object, with the same three keys in both directions.
 */
#include "Models/Artifacts/ChatTableColumn.h"

#include "Models/Json/StrictJson.h"

#include <QJsonObject>

namespace {
constexpr QStringView record = u"a table column";
}

ChatTableColumn ChatTableColumn::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    // The strings fill the members by position, so this order must match the struct's; a swap
    // would still compile.
    return {StrictJson::string(o, u"id", record), StrictJson::string(o, u"name", record),
            StrictJson::string(o, u"type", record)};
}

QJsonValue ChatTableColumn::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("type"), type}};
}
