#include "Models/Strategy/StrategyGrowthNow.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"

StrategyGrowthNow StrategyGrowthNow::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"today's figures");
    StrategyGrowthNow now;
    now.customers = LooseNumber::toDouble(o, u"customers").value_or(0);
    now.revenue = LooseNumber::toDouble(o, u"revenue").value_or(0);
    now.source = Json::stringOr(o, u"source", QStringLiteral("owner"));
    return now;
}
