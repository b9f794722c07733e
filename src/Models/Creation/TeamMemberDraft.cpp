/*
 * Converts one generated team member between JSON and a struct whose fields are all optional.
 * Reading first insists on an object, then takes each key through a strict reader that carries the
 * record's name for its errors, so a DecodeError leaves the caller without a half-filled member.
 * Writing sends the same twelve keys through one helper for optionals. Each key is spelled once in
 * either method, so a renamed key has to change in both.
 */
#include "Models/Creation/TeamMemberDraft.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a team member draft";
}

TeamMemberDraft TeamMemberDraft::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    TeamMemberDraft m;
    m.handle = StrictJson::optString(o, u"handle", record);
    m.role = StrictJson::optString(o, u"role", record);
    m.out = StrictJson::optString(o, u"out", record);
    m.boundaries = StrictJson::optString(o, u"boundaries", record);
    m.responseLanguage = StrictJson::optString(o, u"response_language", record);
    m.knowledgeBase = StrictJson::optString(o, u"knowledge_base", record);
    m.knowledgeUrls = StrictJson::optStringList(o, u"knowledge_urls", record);
    // The profile is kept as a general JSON value, so no particular shape is demanded here;
    // qxWorkContractRows is where a profile has to be an object to yield rows.
    m.workProfile = StrictJson::optValue(o, u"work_profile");
    m.skills = StrictJson::optList(o, u"skills", &GeneratedSkill::fromJson, record);
    m.builtinTools = StrictJson::optStringList(o, u"builtin_tools", record);
    m.systemPrompt = StrictJson::optString(o, u"system_prompt", record);
    m.constraints = StrictJson::optStringList(o, u"constraints", record);
    return m;
}

QJsonObject TeamMemberDraft::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("handle"), handle);
    JsonWrite::optional(o, QStringLiteral("role"), role);
    JsonWrite::optional(o, QStringLiteral("out"), out);
    JsonWrite::optional(o, QStringLiteral("boundaries"), boundaries);
    JsonWrite::optional(o, QStringLiteral("skills"), skills);
    JsonWrite::optional(o, QStringLiteral("constraints"), constraints);
    JsonWrite::optional(o, QStringLiteral("response_language"), responseLanguage);
    JsonWrite::optional(o, QStringLiteral("knowledge_base"), knowledgeBase);
    JsonWrite::optional(o, QStringLiteral("knowledge_urls"), knowledgeUrls);
    JsonWrite::optional(o, QStringLiteral("work_profile"), workProfile);
    JsonWrite::optional(o, QStringLiteral("builtin_tools"), builtinTools);
    JsonWrite::optional(o, QStringLiteral("system_prompt"), systemPrompt);
    return o;
}
