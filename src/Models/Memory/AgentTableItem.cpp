#include "Models/Memory/AgentTableItem.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a table";
constexpr QStringView columnRecord = u"a table column";
} // namespace

AgentTableItem::Column AgentTableItem::Column::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, columnRecord);
    Column c;
    c.name = StrictJson::optString(o, u"name", columnRecord);
    c.type = StrictJson::optString(o, u"type", columnRecord);
    return c;
}

QJsonObject AgentTableItem::Column::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("type"), type);
    return o;
}

AgentTableItem AgentTableItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    AgentTableItem t;
    t.id = StrictJson::string(o, u"id", record);
    t.name = StrictJson::optString(o, u"name", record);
    t.description = StrictJson::optString(o, u"description", record);
    t.columns = StrictJson::optList(o, u"columns", &Column::fromJson, record);
    t.updatedAt = StrictJson::optString(o, u"updated_at", record);
    t.createdAt = StrictJson::optString(o, u"created_at", record);
    return t;
}

QJsonObject AgentTableItem::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("description"), description);
    JsonWrite::optional(o, QStringLiteral("columns"), columns);
    JsonWrite::optional(o, QStringLiteral("updated_at"), updatedAt);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    return o;
}
