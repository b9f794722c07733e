/*
 * Decodes the first stage's reply, leaving the evidence and the questions to their own decoders,
 * whose errors pass through to the caller.
 */
#include "Models/Projects/ProjectIntakeQuestionsResponse.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the intake questions";
}

ProjectIntakeQuestionsResponse ProjectIntakeQuestionsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectIntakeQuestionsResponse r;
    r.ok = StrictJson::boolean(o, u"ok", record);
    r.language = StrictJson::string(o, u"language", record);
    // A missing key arrives as an undefined value, so it is the evidence decoder that has to
    // refuse it.
    r.source = ProjectIntakeSource::fromJson(o.value(u"source"));
    r.questions = StrictJson::list(o.value(u"questions"), u"questions", &ProjectIntakeQuestion::fromJson, record);
    return r;
}
