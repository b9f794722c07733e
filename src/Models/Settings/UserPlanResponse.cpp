/*
 * Turns the plan reply into a UserPlanResponse, block by block: fromJson opens the outer object
 * and passes the nested ones to readDefinition and readUsage. The StrictJson readers do the type
 * checks, and a failure in one of them ends the whole read, so no half-filled reply is returned.
 */
#include "Models/Settings/UserPlanResponse.h"

#include "Models/Json/StrictJson.h"
#include "Models/Text/Graphemes.h"

#include <QJsonObject>

namespace {

// Passed to every read here, nested blocks included.
constexpr QStringView record = u"the plan";

UserPlanResponse::PlanDefinition readDefinition(const QJsonObject& o)
{
    UserPlanResponse::PlanDefinition d;
    d.key = StrictJson::optString(o, u"key", record);
    d.name = StrictJson::optString(o, u"name", record);
    d.priceUsd = StrictJson::optNumber(o, u"price_usd", record);
    d.tokenLimit = StrictJson::optNumber(o, u"token_limit", record);
    d.currentPeriodEnd = StrictJson::optString(o, u"current_period_end", record);
    return d;
}

UserPlanResponse::PlanUsage readUsage(const QJsonObject& o)
{
    UserPlanResponse::PlanUsage u;
    u.spentUsd = StrictJson::optNumber(o, u"spent_usd", record);
    u.spentTokens = StrictJson::optNumber(o, u"spent_tokens", record);
    u.tokenLimit = StrictJson::optNumber(o, u"token_limit", record);
    u.tokensLeft = StrictJson::optNumber(o, u"tokens_left", record);
    u.percentUsed = StrictJson::optNumber(o, u"percent_used", record);
    return u;
}

} // namespace

QString UserPlanResponse::PlanDefinition::label() const
{
    if (name && !name->isEmpty())
        return *name;
    // Without a name, the key "pro" gives "Pro" and an absent key gives "Free".
    return Graphemes::capitalizedWords(key.value_or(QStringLiteral("free")));
}

UserPlanResponse UserPlanResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    UserPlanResponse r;
    if (const auto plan = StrictJson::optObject(o, u"plan", record))
        r.plan = readDefinition(*plan);
    // A missing block leaves r.usage absent, which is distinct from a block present with none of
    // its members.
    if (const auto spent = StrictJson::optObject(o, u"usage", record))
        r.usage = readUsage(*spent);
    r.plans = StrictJson::optList(o, u"plans", &PlanOption::fromJson, record);
    return r;
}
