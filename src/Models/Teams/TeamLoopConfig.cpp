#include "Models/Teams/TeamLoopConfig.h"

#include "Models/Json/StrictJson.h"

TeamLoopConfig TeamLoopConfig::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the team loop");
    TeamLoopConfig loop;
    loop.enabled = StrictJson::optBool(o, u"enabled", u"the team loop");
    loop.maxIterations = StrictJson::optInteger(o, u"max_iterations", u"the team loop");
    loop.maxTokens = StrictJson::optInteger(o, u"max_tokens", u"the team loop");
    loop.maxCostUsd = StrictJson::optNumber(o, u"max_cost_usd", u"the team loop");
    loop.qualityThreshold = StrictJson::optInteger(o, u"quality_threshold", u"the team loop");
    loop.stopOnNoImprovement = StrictJson::optBool(o, u"stop_on_no_improvement", u"the team loop");
    return loop;
}
