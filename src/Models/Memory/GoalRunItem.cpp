#include "Models/Memory/GoalRunItem.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a goal run";
}

GoalRunItem GoalRunItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    GoalRunItem r;
    r.id = StrictJson::optString(o, u"id", record);
    r.deliveryContent = StrictJson::optString(o, u"delivery_content", record);
    r.actionSummary = StrictJson::optString(o, u"action_summary", record);
    r.deliveryKind = StrictJson::optString(o, u"delivery_kind", record);
    r.sequence = StrictJson::optInteger(o, u"sequence", record);
    r.finishedAt = StrictJson::optString(o, u"finished_at", record);
    r.deliveredAt = StrictJson::optString(o, u"delivered_at", record);
    r.createdAt = StrictJson::optString(o, u"created_at", record);
    return r;
}

QJsonObject GoalRunItem::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("id"), id);
    JsonWrite::optional(o, QStringLiteral("sequence"), sequence);
    JsonWrite::optional(o, QStringLiteral("delivery_content"), deliveryContent);
    JsonWrite::optional(o, QStringLiteral("action_summary"), actionSummary);
    JsonWrite::optional(o, QStringLiteral("delivery_kind"), deliveryKind);
    JsonWrite::optional(o, QStringLiteral("finished_at"), finishedAt);
    JsonWrite::optional(o, QStringLiteral("delivered_at"), deliveredAt);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    return o;
}
