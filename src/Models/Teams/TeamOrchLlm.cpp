#include "Models/Teams/TeamOrchLlm.h"

#include "Models/Json/StrictJson.h"

TeamOrchLlm TeamOrchLlm::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the orchestrator's model");
    TeamOrchLlm llm;
    llm.provider = StrictJson::optString(o, u"provider", u"the orchestrator's model");
    llm.model = StrictJson::optString(o, u"model", u"the orchestrator's model");
    return llm;
}
