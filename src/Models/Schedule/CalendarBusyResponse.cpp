#include "Models/Schedule/CalendarBusyResponse.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

CalendarBusyResponse CalendarBusyResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the busy blocks");
    return {StrictJson::list(o.value(u"blocks"), u"blocks", &CalendarBusyBlock::fromJson, u"the busy blocks")};
}

QJsonObject CalendarBusyResponse::toJson() const
{
    return {{QStringLiteral("blocks"), JsonWrite::value(blocks)}};
}
