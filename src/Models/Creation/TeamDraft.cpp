#include "Models/Creation/TeamDraft.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a team draft";
}

TeamDraft TeamDraft::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    TeamDraft t;
    t.mode = StrictJson::optString(o, u"mode", record);
    t.questions = StrictJson::optList(o, u"questions", &ClarifyQuestion::fromJson, record);
    t.error = StrictJson::optString(o, u"error", record);
    t.name = StrictJson::optString(o, u"name", record);
    t.tagline = StrictJson::optString(o, u"tagline", record);
    t.summary = StrictJson::optString(o, u"summary", record);
    t.orchestration = StrictJson::optString(o, u"orchestration", record);
    t.responseLanguage = StrictJson::optString(o, u"response_language", record);
    t.teamWorkProfile = StrictJson::optValue(o, u"team_work_profile");
    t.tools = StrictJson::optStringList(o, u"tools", record);
    t.members = StrictJson::optList(o, u"members", &TeamMemberDraft::fromJson, record);
    return t;
}

QJsonObject TeamDraft::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("mode"), mode);
    JsonWrite::optional(o, QStringLiteral("questions"), questions);
    JsonWrite::optional(o, QStringLiteral("error"), error);
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("tagline"), tagline);
    JsonWrite::optional(o, QStringLiteral("summary"), summary);
    JsonWrite::optional(o, QStringLiteral("orchestration"), orchestration);
    JsonWrite::optional(o, QStringLiteral("tools"), tools);
    JsonWrite::optional(o, QStringLiteral("members"), members);
    JsonWrite::optional(o, QStringLiteral("response_language"), responseLanguage);
    JsonWrite::optional(o, QStringLiteral("team_work_profile"), teamWorkProfile);
    return o;
}
