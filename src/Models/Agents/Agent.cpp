#include "Models/Agents/Agent.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"
#include "Models/Text/UnicodeText.h"

Agent Agent::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"agent");
    Agent a;
    a.id = Json::string(o, u"id");
    a.name = Json::string(o, u"name");
    a.description = StrictJson::optString(o, u"description");
    a.avatarUrl = StrictJson::optString(o, u"avatar_url");
    a.agentType = StrictJson::optString(o, u"agent_type");
    a.isEmployer = StrictJson::optBool(o, u"is_employer");
    a.isOrchestrator = StrictJson::optBool(o, u"is_orchestrator");
    a.presetKind = StrictJson::optString(o, u"preset_kind");
    a.status = StrictJson::optString(o, u"status");
    a.pinned = StrictJson::optBool(o, u"pinned");
    a.agentGroup = StrictJson::optString(o, u"agent_group");
    a.responseLanguage = StrictJson::optString(o, u"response_language");
    a.behaviorStyle = StrictJson::optString(o, u"behavior_style");
    a.voiceId = StrictJson::optString(o, u"voice_id");
    a.openaiVoice = StrictJson::optString(o, u"openai_voice");
    a.llmModel = StrictJson::optString(o, u"llm_model");
    a.resolvedLlmModel = StrictJson::optString(o, u"resolved_llm_model");
    a.playbook = StrictJson::optList(o, u"playbook", &PlaybookStep::fromJson);
    a.tools = StrictJson::optList(o, u"tools", &JSONValue::fromJson);
    return a;
}

bool Agent::operator==(const Agent& other) const
{
    using UnicodeText::equivalent;
    return equivalent(id, other.id) && equivalent(name, other.name) && equivalent(description, other.description)
        && equivalent(avatarUrl, other.avatarUrl) && equivalent(agentType, other.agentType)
        && isEmployer == other.isEmployer && isOrchestrator == other.isOrchestrator
        && equivalent(presetKind, other.presetKind) && equivalent(status, other.status) && pinned == other.pinned
        && equivalent(agentGroup, other.agentGroup) && equivalent(responseLanguage, other.responseLanguage)
        && equivalent(behaviorStyle, other.behaviorStyle) && equivalent(voiceId, other.voiceId)
        && equivalent(openaiVoice, other.openaiVoice) && equivalent(llmModel, other.llmModel)
        && equivalent(resolvedLlmModel, other.resolvedLlmModel) && playbook == other.playbook
        && tools == other.tools;
}
