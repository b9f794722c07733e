/*
 * Converts one intake question between JSON and its struct; an absent hint stays absent both ways
 * instead of turning into empty text.
 */
#include "Models/Projects/ProjectIntakeQuestion.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"an intake question";
}

ProjectIntakeQuestion ProjectIntakeQuestion::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectIntakeQuestion q;
    // A throw from one of these reads discards the partly filled q, so the caller gets a whole
    // question or none.
    q.key = StrictJson::string(o, u"key", record);
    q.question = StrictJson::string(o, u"question", record);
    q.options = StrictJson::stringList(o, u"options", record);
    q.hint = StrictJson::optString(o, u"hint", record);
    return q;
}

QJsonObject ProjectIntakeQuestion::toJson() const
{
    QJsonObject out;
    out.insert(QStringLiteral("key"), key);
    out.insert(QStringLiteral("question"), question);
    out.insert(QStringLiteral("options"), JsonWrite::value(options));
    JsonWrite::optional(out, QStringLiteral("hint"), hint);
    return out;
}
