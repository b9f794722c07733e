/*
 * Reads a project's monthly usage from JSON, failing as a whole when a member cannot be read.
 */
#include "Models/Billing/ProjectUsage.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the project's usage";
}

ProjectUsage ProjectUsage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectUsage u;
    u.spentUsd = Json::number(o, u"spent_usd");
    u.budgetUsd = Json::number(o, u"budget_usd");
    // Both flags are taken as sent and never worked out from the two amounts.
    u.exceeded = StrictJson::boolean(o, u"exceeded", record);
    u.warn = StrictJson::boolean(o, u"warn", record);
    return u;
}
