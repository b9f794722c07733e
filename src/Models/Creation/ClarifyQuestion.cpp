#include "Models/Creation/ClarifyQuestion.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a clarifying question";
}

QString ClarifyQuestion::id() const
{
    return key.value_or(question.value_or(QString()));
}

ClarifyQuestion ClarifyQuestion::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ClarifyQuestion q;
    q.key = StrictJson::optString(o, u"key", record);
    q.question = StrictJson::optString(o, u"question", record);
    q.options = StrictJson::optList(o, u"options", &ClarifyOption::fromJson, record);
    q.multiSelect = StrictJson::optBool(o, u"multiSelect", record);
    return q;
}

QJsonObject ClarifyQuestion::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("key"), key);
    JsonWrite::optional(o, QStringLiteral("question"), question);
    JsonWrite::optional(o, QStringLiteral("options"), options);
    JsonWrite::optional(o, QStringLiteral("multiSelect"), multiSelect);
    return o;
}
