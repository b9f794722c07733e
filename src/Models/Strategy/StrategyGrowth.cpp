#include "Models/Strategy/StrategyGrowth.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"

StrategyGrowth::Target StrategyGrowth::Target::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a growth target");
    Target t;
    t.customers = LooseNumber::toDouble(o, u"customers").value_or(0);
    t.revenue = LooseNumber::toDouble(o, u"revenue").value_or(0);
    t.months = LooseNumber::toInt(o, u"months").value_or(0);
    return t;
}

StrategyGrowth StrategyGrowth::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a growth target");
    StrategyGrowth g;
    g.now = Json::recordOrAbsent<StrategyGrowthNow>(o, u"now");
    g.target = Json::recordOrAbsent<Target>(o, u"target");
    g.avgCheck = LooseNumber::toDouble(o, u"avg_check").value_or(0);
    g.currency = Json::stringOr(o, u"currency");
    return g;
}
