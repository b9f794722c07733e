#include "Models/Creation/AgentDraft.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"an employee draft";
}

QList<DraftStep> AgentDraft::displaySteps() const
{
    QList<DraftStep> steps;
    if (!playbook)
        return steps;
    steps.reserve(playbook->size());
    for (int i = 0; i < playbook->size(); ++i)
        steps.append(DraftStep::fromPlaybookElement(i + 1, playbook->at(i)));
    return steps;
}

AgentDraft AgentDraft::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    AgentDraft d;
    d.mode = StrictJson::optString(o, u"mode", record);
    d.name = StrictJson::optString(o, u"name", record);
    d.role = StrictJson::optString(o, u"role", record);
    d.description = StrictJson::optString(o, u"description", record);
    d.systemPrompt = StrictJson::optString(o, u"system_prompt", record);
    d.responseLanguage = StrictJson::optString(o, u"response_language", record);
    d.knowledgeBase = StrictJson::optString(o, u"knowledge_base", record);
    d.knowledgeUrls = StrictJson::optStringList(o, u"knowledge_urls", record);
    d.skills = StrictJson::optList(o, u"skills", &GeneratedSkill::fromJson, record);
    d.tools = StrictJson::optStringList(o, u"tools", record);
    d.constraints = StrictJson::optStringList(o, u"constraints", record);
    d.workProfile = StrictJson::optValue(o, u"work_profile");
    d.trigger = StrictJson::optRecord<AgentTrigger>(o, u"trigger");
    d.playbook = StrictJson::optList(o, u"playbook", &JSONValue::fromJson, record);
    d.questions = StrictJson::optList(o, u"questions", &ClarifyQuestion::fromJson, record);
    d.error = StrictJson::optString(o, u"error", record);
    return d;
}

QJsonObject AgentDraft::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("mode"), mode);
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("role"), role);
    JsonWrite::optional(o, QStringLiteral("description"), description);
    JsonWrite::optional(o, QStringLiteral("trigger"), trigger);
    JsonWrite::optional(o, QStringLiteral("playbook"), playbook);
    JsonWrite::optional(o, QStringLiteral("questions"), questions);
    JsonWrite::optional(o, QStringLiteral("error"), error);
    JsonWrite::optional(o, QStringLiteral("skills"), skills);
    JsonWrite::optional(o, QStringLiteral("tools"), tools);
    JsonWrite::optional(o, QStringLiteral("constraints"), constraints);
    JsonWrite::optional(o, QStringLiteral("system_prompt"), systemPrompt);
    JsonWrite::optional(o, QStringLiteral("response_language"), responseLanguage);
    JsonWrite::optional(o, QStringLiteral("knowledge_base"), knowledgeBase);
    JsonWrite::optional(o, QStringLiteral("knowledge_urls"), knowledgeUrls);
    JsonWrite::optional(o, QStringLiteral("work_profile"), workProfile);
    return o;
}
