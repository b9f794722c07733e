/*
 * Decodes the reply to a raised ceiling and words the change for the owner. The goal and the
 * budget are independent optional records, so either can arrive alone. summary() needs only the
 * budget, and the unit it prints follows from the dimension.
 */
#include "Models/Goals/ProjectGoalBudgetRaise.h"

#include "Models/Billing/TokenDisplay.h"
#include "Models/Billing/TokenFormat.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"
#include "Models/Text/PlainNumber.h"

namespace {
constexpr QStringView record = u"the raised ceiling";
}

ProjectGoalBudgetRaise::Budget ProjectGoalBudgetRaise::Budget::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    Budget b;
    b.from = StrictJson::optNumber(o, u"from", record);
    b.to = StrictJson::optNumber(o, u"to", record);
    b.dimension = StrictJson::optString(o, u"dimension", record);
    b.resumed = StrictJson::optBool(o, u"resumed", record);
    return b;
}

QJsonObject ProjectGoalBudgetRaise::Budget::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("from"), from);
    JsonWrite::optional(o, QStringLiteral("to"), to);
    JsonWrite::optional(o, QStringLiteral("dimension"), dimension);
    JsonWrite::optional(o, QStringLiteral("resumed"), resumed);
    return o;
}

ProjectGoalBudgetRaise ProjectGoalBudgetRaise::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the ceiling raise reply");
    ProjectGoalBudgetRaise r;
    r.goal = StrictJson::optRecord<ProjectGoal>(o, u"goal");
    r.budget = StrictJson::optRecord<Budget>(o, u"budget");
    return r;
}

QJsonObject ProjectGoalBudgetRaise::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("goal"), goal);
    JsonWrite::optional(o, QStringLiteral("budget"), budget);
    return o;
}

QString ProjectGoalBudgetRaise::summary() const
{
    // Tests presence, not value, so a ceiling raised from 0 still gets a text.
    if (!budget || !budget->from || !budget->to)
        return {};
    QString text;
    // An absent dimension compares unequal to the text, so it takes the spend branch without a
    // separate check.
    if (budget->dimension == QStringLiteral("cycles")) {
        text = PlainNumber::whole(*budget->from) + QStringLiteral(" \u2192 ") + PlainNumber::whole(*budget->to)
            + QStringLiteral(" cycles");
    } else {
        // Dollars become tokens before formatting: at 2000 to the dollar, 5 and 10 dollars are
        // shown as 10,000 and 20,000.
        text = TokenDisplay::format(*budget->from * TokenFormat::tokensPerDollar) + QStringLiteral(" \u2192 ")
            + TokenDisplay::format(*budget->to * TokenFormat::tokensPerDollar);
    }
    // Compares with true on purpose: a plain test of the optional would only ask whether a value
    // was sent, and a sent false would then read as running again.
    if (budget->resumed == true)
        text += QStringLiteral(" \u00B7 running again");
    return text;
}
