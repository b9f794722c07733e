#include "Models/Schedule/LlmUsageResponse.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/WholeList.h"

LlmUsageResponse LlmUsageResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the model usage");
    LlmUsageResponse r;
    r.period = Json::optString(o, u"period");
    r.byModel = Json::wholeListOrEmpty(o, u"by_model", &LlmUsageModelRow::fromJson).items;
    return r;
}

QJsonObject LlmUsageResponse::toJson() const
{
    QJsonObject o{{QStringLiteral("by_model"), JsonWrite::value(byModel)}};
    JsonWrite::optional(o, QStringLiteral("period"), period);
    return o;
}
