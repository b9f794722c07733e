#include "Models/Teams/TeamRosterMember.h"

#include "Models/Json/StrictJson.h"

TeamRosterMember TeamRosterMember::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the team member");
    TeamRosterMember m;
    m.id = Json::string(o, u"id");
    m.slug = StrictJson::optString(o, u"slug");
    m.handle = StrictJson::optString(o, u"handle");
    m.name = Json::string(o, u"name");
    m.role = StrictJson::optString(o, u"role");
    m.status = StrictJson::optString(o, u"status");
    m.avatarUrl = StrictJson::optString(o, u"avatar_url");
    m.llmProvider = StrictJson::optString(o, u"llm_provider");
    m.llmModel = StrictJson::optString(o, u"llm_model");
    m.isReviewer = StrictJson::optBool(o, u"is_reviewer");
    return m;
}
