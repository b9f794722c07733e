/*
 * Decodes a team's usage reply into a total and one row per member, and reads costs on demand.
 * Decoding keeps each cost as the raw value, and costUsd() sends it through looseCost() when
 * asked. A cost in an unexpected form therefore leaves only that cost absent, where a mistyped
 * count fails the whole reply.
 */
#include "Models/Billing/TeamUsageResponse.h"

#include "Models/Json/LooseNumber.h"
#include "Models/Json/StrictJson.h"

#include <QUuid>

// The number 0.25 and the text "0.25" give the same cost; null, a boolean, a list or an object
// gives none. Absent is not zero, so callers have to handle it separately.
std::optional<double> TeamUsageResponse::looseCost(const std::optional<JSONValue>& raw)
{
    if (!raw)
        return std::nullopt;
    if (raw->kind() == JSONValue::Kind::Number)
        return raw->numberValue();
    if (const auto text = raw->stringValue())
        return LooseNumber::doubleFromText(*text);
    return std::nullopt;
}

std::optional<double> TeamUsageResponse::Total::costUsd() const
{
    return looseCost(costRaw);
}

std::optional<double> TeamUsageResponse::Row::costUsd() const
{
    return looseCost(costRaw);
}

// Without agent id and handle the result changes with each call. Code that needs to find such a
// row again must call this once and keep the text. An id that is present but empty is still used,
// since only presence is tested.
QString TeamUsageResponse::Row::identity() const
{
    if (agentId)
        return *agentId;
    if (handle)
        return *handle;
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TeamUsageResponse::Total TeamUsageResponse::Total::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the team usage total");
    Total total;
    total.tokens = StrictJson::optInteger(o, u"tokens", u"the team usage total");
    total.calls = StrictJson::optInteger(o, u"calls", u"the team usage total");
    // Taken without a type check, unlike the counts above, so that looseCost() can judge it later.
    total.costRaw = StrictJson::optValue(o, u"cost_usd");
    return total;
}

TeamUsageResponse::Row TeamUsageResponse::Row::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a member's usage");
    Row row;
    row.agentId = StrictJson::optString(o, u"agent_id", u"a member's usage");
    row.handle = StrictJson::optString(o, u"handle", u"a member's usage");
    row.role = StrictJson::optString(o, u"role", u"a member's usage");
    row.status = StrictJson::optString(o, u"status", u"a member's usage");
    row.tokens = StrictJson::optInteger(o, u"tokens", u"a member's usage");
    row.calls = StrictJson::optInteger(o, u"calls", u"a member's usage");
    row.costRaw = StrictJson::optValue(o, u"cost_usd");
    return row;
}

TeamUsageResponse TeamUsageResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the team usage");
    TeamUsageResponse usage;
    // A missing "total" arrives here as an undefined value and is refused by the object check in
    // Total::fromJson(), which makes the member required.
    usage.total = Total::fromJson(o.value(QLatin1String("total")));
    usage.members = StrictJson::list(o.value(QLatin1String("members")), u"members", &Row::fromJson, u"the team usage");
    return usage;
}
