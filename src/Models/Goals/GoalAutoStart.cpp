#include "Models/Goals/GoalAutoStart.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/WholeList.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/LooseNumber.h"

GoalAutoStart::Step GoalAutoStart::Step::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"an answered question");
    return {Json::string(o, u"question"), Json::string(o, u"answer")};
}

QJsonObject GoalAutoStart::Step::toJson() const
{
    return {{QStringLiteral("question"), question}, {QStringLiteral("answer"), answer}};
}

size_t qHash(const GoalAutoStart::Step& step, size_t seed)
{
    return qHashMulti(seed, step.question, step.answer);
}

GoalAutoStart GoalAutoStart::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal set-up");
    GoalAutoStart r;
    r.status = Json::stringOr(o, u"status", r.status);
    r.requestID = Json::stringOr(o, u"request_id");
    r.question = Json::optString(o, u"question");
    r.options = Json::wholeListOrEmpty(o, u"options", [](const QJsonValue& option) {
                    if (!option.isString())
                        throw DecodeError(QStringLiteral("A suggested answer is not a text."));
                    return option.toString();
                }).items;
    r.step = LooseNumber::toInt(o, u"step");
    r.totalSteps = LooseNumber::toInt(o, u"total_steps");
    r.history = Json::wholeListOrEmpty(o, u"history", &Step::fromJson).items;
    r.message = Json::optString(o, u"message");
    r.error = Json::optString(o, u"error");
    return r;
}

QJsonObject GoalAutoStart::toJson() const
{
    QJsonObject o{{QStringLiteral("status"), status},
                  {QStringLiteral("request_id"), requestID},
                  {QStringLiteral("options"), JsonWrite::value(options)},
                  {QStringLiteral("history"), JsonWrite::value(history)}};
    JsonWrite::optional(o, QStringLiteral("question"), question);
    JsonWrite::optional(o, QStringLiteral("step"), step);
    JsonWrite::optional(o, QStringLiteral("total_steps"), totalSteps);
    JsonWrite::optional(o, QStringLiteral("message"), message);
    JsonWrite::optional(o, QStringLiteral("error"), error);
    return o;
}

bool GoalAutoStart::needsAnswer() const
{
    return status == QLatin1String("clarification_required") && question && !question->isEmpty();
}

QString GoalAutoStart::outcomeLine() const
{
    if (status == QLatin1String("started"))
        return QStringLiteral("The goal is running.");
    if (status == QLatin1String("setup_required"))
        return message.value_or(setupText);
    if (status == QLatin1String("clarification_exhausted"))
        return QStringLiteral("We could not pin this down. Try wording the goal differently.");
    if (status == QLatin1String("cancelled"))
        return QStringLiteral("Cancelled.");
    if (status == QLatin1String("failed"))
        return error ? *error : message.value_or(failedText);
    return message.value_or(QString());
}
